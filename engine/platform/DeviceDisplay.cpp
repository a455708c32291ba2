// The reported density; read and written on the GL thread only.
#include "engine/platform/DeviceDisplay.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
int g_dpi = DeviceDisplay::kDefaultDPI;
}  // namespace

int DeviceDisplay::getDPI() { return g_dpi; }

bool DeviceDisplay::setDPI(int dpi) {
    if (dpi < 1 || dpi > kMaxDPI) {
        logDebug("DeviceDisplay", "ignored a screen density of %d dpi", dpi);
        return false;
    }
    g_dpi = dpi;
    return true;
}

void DeviceDisplay::reset() { g_dpi = kDefaultDPI; }

}  // namespace engine
