// A permission back end that answers as a test says: every kind is granted
// unless refused, at once (the service still delivers in a later frame), or
// held until the test answers. Every request is kept, in order.
#pragma once

#include <set>
#include <vector>

#include "engine/platform/PermissionBackend.h"

namespace engine {

class TestPermissionBackend : public PermissionBackend {
public:
    struct Asked {
        int id = 0;
        PermissionRequest request;
    };

    // Refusals of `kind` are permanent (the host would not ask again).
    void refuse(int kind) { refused_.insert(kind); }
    void grant(int kind) { refused_.erase(kind); }
    // While holding, requests wait for answerHeld.
    void setHolding(bool holding) { holding_ = holding; }
    // Answers a held request through the service; false when `id` was not
    // held (or was answered already).
    bool answerHeld(int id, bool granted, bool permanently = false);

    const std::vector<Asked>& requests() const { return requests_; }

    void requestPermission(int id, const PermissionRequest& request) override;

private:
    std::set<int> refused_;
    bool holding_ = false;
    std::vector<Asked> requests_;
    std::set<int> held_;
};

}  // namespace engine
