// The application object: the host's environment, the lifecycle handlers
// the engine calls, and the content patcher's handler.
#pragma once

#include <map>
#include <string>

#include "bridge/QxGamePatcher.h"
#include "engine/director/Application.h"

class ColoringApp : public engine::Application, public QxGamePatcherHandler {
public:
    ColoringApp();
    ~ColoringApp() override;

    // The running application object, null before it exists.
    static ColoringApp* getInstance();
    // getKey2Str of the running application object, or the default when
    // there is none yet.
    static const char* getEnvironmentValue(const std::string& key, const char* defaultValue);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    virtual void setKey2Str(const std::string& key, const std::string& value);
    // The stored text, or defaultValue (handed back as it is, null too).
    // Valid until the key is set again.
    virtual const char* getKey2Str(const std::string& key, const char* defaultValue) const;
    // Every scalar member of the host's JSON object (text that does not
    // parse stores nothing); then hands the managers what they need of it.
    virtual void setEnvJson(const std::string& json);
    virtual void startPatch();

    const char* onQxPatcherCheckToBeUpdatedFile(const char* configJson) override;
    void onQxPatcherEventPopupClosed(bool closed) override;
    void onQxPatcherPatchComplete() override;
    void onQxPatcherDownloadStatus(float percent) override;
    void onQxPatcherFirstTimeAppInstall() override;

    // The edition built for the publishing partner ("publishstore" exactly "ondrik").
    bool isForOndrik() const;
    bool isPatchComplete() const { return patchComplete_; }

    // The "start_page" that opens the main menu without the intro.
    static constexpr const char* kStartPageMenu = "menu";
    // "C:P" with C in 1..11 and P from 0; false (values kept) otherwise.
    static bool parseStartPage(const char* text, int& category, int& page);

private:
    void readEnvJson(const std::string& json);

    double lastTransitionTime_ = 0.0;
    std::map<std::string, std::string> environment_;
    bool patchComplete_ = false;
};
