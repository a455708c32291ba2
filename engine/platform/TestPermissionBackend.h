// A permission back end that answers as a test says: every kind is granted
// unless refused, at once (the service still delivers in a later frame), or
// held until the test answers. Every request is kept, in order. And a
// delegate that keeps the answers it hears.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/platform/PermissionBackend.h"
#include "engine/platform/PermissionService.h"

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

// Keeps every answer as "CODE granted", "CODE refused" or "CODE refused
// permanently", in the order heard. Defined here, so test programs that
// reach the engine only through a shared library can use it.
class RecordingPermissionDelegate : public PermissionDelegate {
public:
    void onRequestPermissionResult(const PermissionRequest& request, bool granted, bool permanently) override {
        answers.push_back(std::to_string(request.requestCode) + (granted ? " granted" : " refused") +
                          (permanently ? " permanently" : ""));
    }
    std::vector<std::string> answers;
};

}  // namespace engine
