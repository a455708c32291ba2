// TestPermissionBackend: the kept requests and the test's answers.
#include "engine/platform/TestPermissionBackend.h"

namespace engine {

// Records each request, then either parks its id in held_ or answers the service at once, by
// whether the kind is refused; answerHeld later releases a parked id.
void TestPermissionBackend::requestPermission(int id, const PermissionRequest& request) {
    requests_.push_back(Asked{id, request});
    if (holding_) {
        held_.insert(id);
        return;
    }
    const bool granted = refused_.count(request.kind) == 0;
    PermissionService::getInstance()->answer(id, granted, !granted);
}

bool TestPermissionBackend::answerHeld(int id, bool granted, bool permanently) {
    // Erasing before answering makes a second call for the same id return false.
    if (held_.erase(id) == 0) return false;
    PermissionService::getInstance()->answer(id, granted, permanently);
    return true;
}

}  // namespace engine
