// A handler of every bridge that writes each callback it gets, with its
// arguments, as one line "operation(arg, arg)".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "bridge/CameraProxy.h"
#include "bridge/HostClientProxy.h"
#include "bridge/MoviePlayerProxy.h"
#include "bridge/QxGameMsgBox.h"
#include "bridge/QxGamePatcher.h"
#include "bridge/ShareHelper.h"

namespace hosttest {

// Implements the six bridge handler interfaces in one object, so a single instance can be given to
// any bridge under test. Each callback formats its arguments and passes the line to add(), which
// appends it to `calls` in order of arrival; a test then compares that list. Three callbacks do
// more: the patcher's file check returns an answer the test can choose, the download status keeps
// the raw number, and the screenshot callback copies the bytes and then writes into the caller's
// buffer.
class RecordingHandler : public ShareHelperHandler,
                         public CameraProxyHandler,
                         public MoviePlayerProxyHandler,
                         public HostClientProxyHandler,
                         public QxGamePatcherHandler,
                         public QxGameMsgBoxHandler {
public:
    std::vector<std::string> calls;
    std::string updateAnswer = "[]";
    // Null means unset and falls back to updateAnswer. The text is not copied, so whoever sets
    // this keeps it alive while the bridge reads it.
    const char* updateAnswerPointer = nullptr;  // used instead when set
    // Starts at -1 so that a reported 0 can be told from no report at all.
    float lastPercent = -1;
    std::vector<unsigned char> screenshot;

    void onShareImageResult(int result) override { add("onShareImageResult(" + std::to_string(result) + ")"); }
    void onCameraProxyState(int state) override { add("onCameraProxyState(" + std::to_string(state) + ")"); }
    // Both C strings are appended directly and must not be null.
    void onCameraProxyCaptureComplete(const char* first, bool success, const char* path) override {
        add(std::string("onCameraProxyCaptureComplete(") + first + ", " + text(success) + ", " + path + ")");
    }
    void onCameraProxyRegisterPhotoAlbumComplete(const char* path, int result) override {
        add(std::string("onCameraProxyRegisterPhotoAlbumComplete(") + path + ", " + std::to_string(result) + ")");
    }
    void onMoviePlayerPrepared(bool ok, int a, int b) override {
        add("onMoviePlayerPrepared(" + text(ok) + ", " + std::to_string(a) + ", " + std::to_string(b) + ")");
    }
    void onMoviePlayerPlayingInfo(bool playing, int a, int b) override {
        add("onMoviePlayerPlayingInfo(" + text(playing) + ", " + std::to_string(a) + ", " + std::to_string(b) + ")");
    }
    void onMoviePlayerComplete() override { add("onMoviePlayerComplete()"); }
    void onMoviePlayerError() override { add("onMoviePlayerError()"); }
    void onScreenShotReceived(void* bytes, int length) override {
        add("onScreenShotReceived(" + std::to_string(length) + ")");
        auto* b = static_cast<unsigned char*>(bytes);
        // The copy comes before the write below, so the test still sees the original bytes: for 1,
        // 2, 3 `screenshot` holds 1, 2, 3 while the caller's buffer becomes 0x7F, 2, 3. An empty
        // shot has no first byte to change.
        screenshot.assign(b, b + length);
        if (length > 0) b[0] = 0x7F;  // must reach the Java array
    }
    void onHostClientProxy_OnMessageFromHost(const char* key, const char* value) override {
        add(std::string("onHostClientProxy_OnMessageFromHost(") + key + ", " + value + ")");
    }
    const char* onQxPatcherCheckToBeUpdatedFile(const char* configJson) override {
        add(std::string("onQxPatcherCheckToBeUpdatedFile(") + configJson + ")");
        // The pointer stays owned by this handler and is valid until updateAnswer changes or the
        // handler is destroyed.
        return updateAnswerPointer ? updateAnswerPointer : updateAnswer.c_str();
    }
    void onQxPatcherEventPopupClosed(bool closed) override { add("onQxPatcherEventPopupClosed(" + text(closed) + ")"); }
    void onQxPatcherPatchComplete() override { add("onQxPatcherPatchComplete()"); }
    void onQxPatcherDownloadStatus(float percent) override {
        // Kept unrounded, because %g writes six significant digits: 50 is recorded as "50", but
        // 33.333332 as "33.3333".
        lastPercent = percent;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", percent);
        add(std::string("onQxPatcherDownloadStatus(") + buf + ")");
    }
    void onQxPatcherFirstTimeAppInstall() override { add("onQxPatcherFirstTimeAppInstall()"); }
    void onQxGameMsgBoxResult(int msgId, int button) override {
        add("onQxGameMsgBoxResult(" + std::to_string(msgId) + ", " + std::to_string(button) + ")");
    }
    void onQxGameMsgInputBoxResult(int msgId, int button, std::string value) override {
        add("onQxGameMsgInputBoxResult(" + std::to_string(msgId) + ", " + std::to_string(button) + ", " + value + ")");
    }

private:
    // Returns a std::string so that a literal followed by + text(...) joins as strings; two C
    // strings could not be added.
    static std::string text(bool b) { return b ? "true" : "false"; }
    void add(const std::string& line) { calls.push_back(line); }
};

}  // namespace hosttest
