// Worker side of the undo states: encode one image into one file, then
// publish the record. Everything else happens on the GL thread.
#include "FileSaveInfo.h"

#include <system_error>

#include "engine/base/Log.h"

namespace {
constexpr const char* kTag = "FileSaveInfo";
std::atomic<long> g_encodesOnCreator{0};
}  // namespace

FileSaveInfo::FileSaveInfo(std::string path, std::unique_ptr<engine::Image> image, engine::Ref* target,
                           Callback callback, std::shared_ptr<SaveSlot> slot)
    : path_(std::move(path)),
      image_(std::move(image)),
      target_(target),
      callback_(callback),
      slot_(std::move(slot)),
      creator_(std::this_thread::get_id()) {
    if (target_) target_->retain();
}

FileSaveInfo::~FileSaveInfo() {
    image_.reset();
    if (target_) target_->release();
}

bool FileSaveInfo::start() {
    try {
        std::thread([this] { run(); }).detach();
        return true;
    } catch (const std::system_error& e) {
        engine::logDebug(kTag, "no worker for %s: %s", path_.c_str(), e.what());
        return false;
    }
}

void FileSaveInfo::run() {
    if (std::this_thread::get_id() == creator_) g_encodesOnCreator.fetch_add(1, std::memory_order_relaxed);
    // A failed write keeps the earlier file (the save is atomic); the chain
    // goes on, so the next stroke still saves.
    written_ = image_ && image_->savePNG(path_);
    if (!written_) engine::logDebug(kTag, "could not write %s", path_.c_str());
    // Last action: after this store the GL thread owns the record again.
    std::shared_ptr<SaveSlot> slot = slot_;
    slot->done.store(this, std::memory_order_release);
}

void FileSaveInfo::finish() {
    if (target_ && callback_) (target_->*callback_)(this);
}

long FileSaveInfo::encodesOnCreatingThread() { return g_encodesOnCreator.load(); }
