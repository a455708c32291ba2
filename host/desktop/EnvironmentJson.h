// The environment JSON the runner hands to the app at start-up: one JSON
// object of string members, from a file or a text, with defaults for the
// members the app reads when they are left out.
#pragma once

#include <string>

namespace host {

// The defaults: a content id that names the Google store, the market id of
// this build, the store it is published for, and the camera offered.
std::string defaultEnvironmentJson();

// `file` or `text` (at most one non-empty) completed with the defaults, as
// compact JSON text. False with a message when the file cannot be read or
// the text is not one JSON object.
bool buildEnvironmentJson(const std::string& file, const std::string& text, std::string& json, std::string& error,
                          const std::string& startPage = std::string());

}  // namespace host
