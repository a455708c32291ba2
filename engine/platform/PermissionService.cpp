// PermissionService: pending requests by id, the locked queue of answers and
// their delivery in the frame.
#include "engine/platform/PermissionService.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kTag = "PermissionService";
}

PermissionRequestHandle& PermissionRequestHandle::operator=(PermissionRequestHandle&& other) noexcept {
    if (this != &other) {
        // The request this handle held is dropped before it takes over the other one. Zeroing the
        // source leaves a single owner, so the moved-from handle cannot cancel the request.
        cancel();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void PermissionRequestHandle::cancel() {
    if (id_ != 0) PermissionService::getInstance()->cancel(id_);
    id_ = 0;
}

bool PermissionRequestHandle::isPending() const {
    return id_ != 0 && PermissionService::getInstance()->isPending(id_);
}

PermissionService* PermissionService::getInstance() {
    // Never destroyed: a handle released while the process exits still
    // finds it.
    static PermissionService* instance = new PermissionService();
    return instance;
}

PermissionRequestHandle PermissionService::requestPermission(const PermissionRequest& request,
                                                             PermissionDelegate* delegate) {
    const int id = nextId_++;
    pending_[id] = Pending{request, delegate};
    if (backend_) {
        backend_->requestPermission(id, request);
    } else {
        // Without a back end the request is refused through the same queue, so the delegate hears
        // it from deliverAnswers and not inside this call.
        answer(id, true, false);
    }
    return PermissionRequestHandle(id);
}

// Touches only the locked queue, not pending_, and accepts any id; deliverAnswers sorts out
// unknown ones.
void PermissionService::answer(int id, bool granted, bool permanently) {
    std::lock_guard<std::mutex> lock(answersMutex_);
    answers_.push_back(Answer{id, granted, permanently});
}

void PermissionService::cancel(int id) { pending_.erase(id); }

void PermissionService::deliverAnswers() {
    std::vector<Answer> batch;
    {
        std::lock_guard<std::mutex> lock(answersMutex_);
        if (answers_.empty()) return;
        // Taking the whole batch frees the lock before delegates run. A delegate whose new request
        // is answered at once can then queue that answer, which waits for the next delivery.
        batch.swap(answers_);
    }
    for (const Answer& a : batch) {
        // Looked up at each step: an earlier delegate may have cancelled it.
        auto it = pending_.find(a.id);
        if (it == pending_.end()) {
            logDebug(kTag, "answer to request %d dropped: it is no longer pending", a.id);
            continue;
        }
        // Taken out of the map before the call, because the delegate may add or cancel requests. A
        // second answer to the same id then finds nothing and is dropped.
        Pending p = std::move(it->second);
        pending_.erase(it);
        if (p.delegate) p.delegate->onRequestPermissionResult(p.request, a.granted, a.permanently);
    }
}

// nextId_ is not reset, so new requests do not reuse the ids of earlier ones.
void PermissionService::resetForTesting() {
    backend_ = nullptr;
    pending_.clear();
    std::lock_guard<std::mutex> lock(answersMutex_);
    answers_.clear();
}

}  // namespace engine
