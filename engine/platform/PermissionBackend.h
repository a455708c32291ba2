// The host side of permission requests: where PermissionService sends each
// request. The Java host's back end lives with the bridges; tests use
// TestPermissionBackend.
#pragma once

#include <string>

namespace engine {

// Kinds of permission the app asks for; the number is what reaches the host.
enum PermissionKind : int {
    kPermissionCamera = 1,
    kPermissionStorage = 3,
};

struct PermissionRequest {
    // The asker's own number, handed back with the answer.
    int requestCode = 0;
    int kind = 0;
    // The platform's name of the permission, e.g.
    // "android.permission.WRITE_EXTERNAL_STORAGE"; may be empty.
    std::string permission;
    // An explanation the host may show before asking; either may be empty.
    std::string title;
    std::string message;
};

class PermissionBackend {
public:
    virtual ~PermissionBackend() = default;
    // Asks the host. The answer comes back through
    // PermissionService::answer(id, ...), later or even before this returns;
    // either way the asker hears it in a later frame.
    virtual void requestPermission(int id, const PermissionRequest& request) = 0;
};

}  // namespace engine
