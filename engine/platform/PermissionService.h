// Run-time permissions: a scene asks for a kind of permission with its own
// request code; the request goes to the host's back end, and the answer
// reaches the scene's delegate on the GL thread inside a later frame
// (Director::mainLoop delivers the answers that arrived), never from within
// the request call itself. The asker keeps the handle it gets: dropping or
// cancelling it before the answer drops the answer, so a scene that left
// is never called.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

#include "engine/platform/PermissionBackend.h"

namespace engine {

class PermissionDelegate {
public:
    virtual ~PermissionDelegate() = default;
    // GL thread, inside a frame. `permanently`: the host will not ask the
    // user again (a refusal that stands until the settings change).
    virtual void onRequestPermissionResult(const PermissionRequest& request, bool granted, bool permanently) = 0;
};

// One pending request, owned by its asker; move-only. Destroying it, or
// assigning another request to it, cancels the one it holds.
class PermissionRequestHandle {
public:
    PermissionRequestHandle() = default;
    explicit PermissionRequestHandle(int id) : id_(id) {}
    ~PermissionRequestHandle() { cancel(); }
    PermissionRequestHandle(PermissionRequestHandle&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    PermissionRequestHandle& operator=(PermissionRequestHandle&& other) noexcept;
    PermissionRequestHandle(const PermissionRequestHandle&) = delete;
    PermissionRequestHandle& operator=(const PermissionRequestHandle&) = delete;

    // Drops the request (a no-op once it was answered or cancelled).
    void cancel();
    // Asked and not answered yet.
    bool isPending() const;
    // The service's number for the request, 0 for an empty handle.
    int id() const { return id_; }

private:
    int id_ = 0;
};

class PermissionService {
public:
    static PermissionService* getInstance();

    // Not owned; it must outlive its use. Without a back end (a platform
    // without run-time permissions, or a test that set none) every request
    // is granted, in a later frame like any answer.
    void setBackend(PermissionBackend* backend) { backend_ = backend; }
    PermissionBackend* backend() const { return backend_; }

    // GL thread. `delegate` is not owned and hears the answer once. Every
    // request gets its own id, so two askers may use the same request code.
    [[nodiscard]] PermissionRequestHandle requestPermission(const PermissionRequest& request,
                                                            PermissionDelegate* delegate);

    // The host's answer to request `id`; any thread. Kept until the next
    // delivery. An answer to a request that is no longer pending (cancelled,
    // already answered, never made) is dropped there.
    void answer(int id, bool granted, bool permanently);

    // GL thread: the request is forgotten and its answer, if any, dropped.
    void cancel(int id);
    bool isPending(int id) const { return pending_.count(id) != 0; }
    size_t pendingCount() const { return pending_.size(); }

    // GL thread, once a frame (Director::mainLoop): calls the delegates of
    // the answers that arrived before this call, in arrival order. Answers
    // that arrive while it runs (a delegate asking again) wait for the next.
    void deliverAnswers();

    // Forgets every request and answer and the back end.
    void resetForTesting();

private:
    struct Pending {
        PermissionRequest request;
        PermissionDelegate* delegate = nullptr;
    };
    struct Answer {
        int id = 0;
        bool granted = false;
        bool permanently = false;
    };

    PermissionBackend* backend_ = nullptr;
    int nextId_ = 1;
    std::map<int, Pending> pending_;
    std::mutex answersMutex_;
    std::vector<Answer> answers_;
};

}  // namespace engine
