// The application object the host runs: the app derives from it and answers
// launch, background and foreground. Exactly one is expected per process;
// getInstance() is the one most recently created and still alive.
#pragma once

namespace engine {

class Application {
public:
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Builds the first scene; false means the launch failed.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Calls applicationDidFinishLaunching the first time only; later calls
    // return what the launch returned.
    bool run();
    bool hasLaunched() const { return launched_; }

private:
    bool launched_ = false;
    bool launchResult_ = false;
};

}  // namespace engine
