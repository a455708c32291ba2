// Per-user settings that are not pictures: the language the app speaks
// (fixed at start-up), the one-time attention animations of the share
// and camera buttons, and the page list's remembered scroll offset.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

class UserDataManager {
public:
    static UserDataManager* it();

    // The language chosen at start-up; empty until set.
    static std::string g_strSpecificLanguageCode;

    // The language of the device's first preferred locale ("en" when the
    // host reports none).
    std::string getDeviceLocale();
    void setCurrentLanguageCode(const std::string& code);
    std::string getCurrentLanguageCode();
    // Records the device language under "selectedlocale" the first time.
    void checkSavedLocale();
    void setSelectedLocale(const std::string& code);

    // Whether this build offers the camera (the environment's
    // "camera_enable" is "true", in any case): the application object hands
    // it over when the host's environment arrives. True until then.
    void setCameraOffered(bool offered) { cameraOffered_ = offered; }

    bool isOpenShareAnimationInfo();
    void setOpenShareAnimationInfo();
    // True as well when the build offers no camera, so its animation never plays.
    bool isOpenCameraAnimationInfo();
    void setOpenCameraAnimationInfo();

    // Where the page list was scrolled when a page was chosen, so coming
    // back shows the same place. Kept for the run only.
    engine::Vec2 getListOffset() const { return listOffset_; }
    void setListOffset(const engine::Vec2& offset) { listOffset_ = offset; }

    // No language chosen, the camera offered, the list at its start.
    void resetForTesting();

private:
    UserDataManager() = default;
    engine::Vec2 listOffset_;
    bool cameraOffered_ = true;
};
