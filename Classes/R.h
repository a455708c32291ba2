// Localized texts that several screens share, by key.
#pragma once

namespace R {

// Each is the text of the key of the same name, or null when the strings
// files lack it.
const char* alert_title_info();
const char* btn_ok();
const char* camera_access_denied();

}  // namespace R
