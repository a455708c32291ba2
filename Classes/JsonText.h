// Reading the flat JSON documents the app is handed (the host's environment,
// the remote configuration): comments allowed, and every scalar member taken
// as the text the document wrote for it.
#pragma once

#include <string>

#include <json/value.h>

namespace JsonText {

// False for text that is not JSON (nothing is thrown).
bool parse(const std::string& text, Json::Value& root);

// A string unchanged; true/false as "true"/"false"; null as ""; a number as
// its text in the document (so "1.10" stays "1.10"). False for arrays and
// objects, which have no text form here.
bool scalarText(const Json::Value& value, const std::string& document, std::string& out);

}  // namespace JsonText
