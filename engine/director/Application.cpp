// Application: the process-wide application object.
#include "engine/director/Application.h"

namespace engine {

namespace {
Application* g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

Application::Application() { g_app = this; }

Application::~Application() {
    // An older object destroyed late must not unregister a newer one.
    if (g_app == this) g_app = nullptr;
}

bool Application::run() {
    if (launched_) return launchResult_;
    // Set before launching, so a nested run() returns false instead of launching again.
    launched_ = true;
    launchResult_ = applicationDidFinishLaunching();
    return launchResult_;
}

}  // namespace engine
