// The first scene: the intro movie through the host's movie player, then a
// cover picture filling the window with the spoken title and the music,
// while the content patch runs; once the patch has completed the host is
// asked to check the app's permissions, and its "SUCCESS_ALL" reply opens
// the main menu.
#pragma once

#include <string>

#include "LumoScene.h"
#include "bridge/HostClientProxy.h"
#include "bridge/MoviePlayerProxy.h"

class Intro : public LumoScene, public MoviePlayerProxyHandler, public HostClientProxyHandler {
public:
    // The delays of the patch wait, in seconds.
    static constexpr float kFirstPatchCheck = 2.0f;
    static constexpr float kPatchRecheck = 0.5f;
    static constexpr float kMenuFadeSeconds = 0.3f;
    static constexpr int kMovieViewMode = 2;

    static engine::RefPtr<Intro> create();

    Intro();
    ~Intro() override;
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Leaves the app while the movie shows; nothing on the cover.
    void keyBackClicked() override;

    // --- the movie player
    void onMoviePlayerPrepared(bool, int, int) override {}
    void onMoviePlayerPlayingInfo(bool, int, int) override {}
    void onMoviePlayerComplete() override;
    void onMoviePlayerError() override;
    void onScreenShotReceived(void*, int) override {}

    // --- the host's messages
    void onHostClientProxy_OnMessageFromHost(const char* key, const char* value) override;

    // The index of the cover made for the aspect closest to width / height
    // (the first of equals).
    static int coverIndexFor(float width, float height);
    // "intro/cover/<language>/<file>", or the "en" one when the language has none.
    static std::string coverPathFor(float width, float height, const std::string& language);
    // The 9:16 movie up to a long side of 1.7787777 short sides, the 9:19
    // one above; Japanese, Korean and Chinese have their own folders.
    static std::string moviePathFor(float width, float height, const std::string& language);
    // The effect that speaks the title, empty for the languages without one.
    static std::string titleEffectFor(const std::string& language);
    // What the player is given: the found file's path from the movie's own
    // "intro" folder on, as a device's assets name it.
    static std::string playerPathFor(const std::string& fullPath, const std::string& moviePath);

    const std::string& getCoverPath() const { return coverPath_; }
    const std::string& getMoviePath() const { return moviePath_; }
    bool isMovieShowing() const { return movieShowing_; }
    // The cover picture once shown, else null.
    engine::Node* getCover() const { return cover_; }

private:
    void startCover();
    void checkPatchEnd();
    void leaveForMenu();

    std::string coverPath_;
    std::string moviePath_;
    bool movieShowing_ = false;
    engine::Node* cover_ = nullptr;
    bool leaving_ = false;
};
