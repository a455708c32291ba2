/*
 * Each function asks the shared LumoLocalizedString for its key on every call; no text is kept
 * here.
 */
#include "R.h"

#include "LumoLocalizedString.h"

namespace R {

const char* alert_title_info() { return LumoLocalizedString::sharedInstance()->getString("alert_title_info"); }

const char* btn_ok() { return LumoLocalizedString::sharedInstance()->getString("btn_ok"); }

const char* camera_access_denied() {
    return LumoLocalizedString::sharedInstance()->getString("camera_access_denied");
}

}  // namespace R
