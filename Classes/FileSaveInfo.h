// One asynchronous PNG write of the colouring scene: the record a worker
// thread encodes into its file and then hands back to the GL thread through
// the scene's completion slot. The worker reads only the record and writes
// only the slot; reference counts are touched on the GL thread alone.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

class FileSaveInfo;

// Where a finished worker publishes its record (release store; the GL thread
// picks it up with an acquire exchange). Shared with the worker so that the
// slot outlives whichever side lets go of it first.
struct SaveSlot {
    std::atomic<FileSaveInfo*> done{nullptr};
};

class FileSaveInfo : public engine::Ref {
public:
    using Callback = void (engine::Ref::*)(engine::Ref*);

    // Created with one reference, released by its callback. Keeps the image
    // and a reference to the target until it is destroyed.
    FileSaveInfo(std::string path, std::unique_ptr<engine::Image> image, engine::Ref* target, Callback callback,
                 std::shared_ptr<SaveSlot> slot);
    ~FileSaveInfo() override;

    template <class T>
    static Callback callbackOf(void (T::*method)(engine::Ref*)) {
        return static_cast<Callback>(method);
    }

    // Starts the detached worker. False (logged) when no thread could be
    // made; the record is then still the caller's.
    bool start();
    // Calls the callback on the target with this record (GL thread).
    void finish();

    const std::string& path() const { return path_; }
    engine::Ref* target() const { return target_; }
    bool written() const { return written_; }

    // Encodes on the thread that created a record; tests prove this stays 0,
    // i.e. the GL thread never encodes an undo state.
    static long encodesOnCreatingThread();

private:
    void run();

    std::string path_;
    std::unique_ptr<engine::Image> image_;
    engine::Ref* target_;
    Callback callback_;
    std::shared_ptr<SaveSlot> slot_;
    std::thread::id creator_;
    bool written_ = false;  // set by the worker before publishing
};
