// The host's side of a run without GL: scripts and SDL events against a
// recording library and a fake surface, checked as the sequence of calls a
// device renderer would make.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "host/desktop/EventTranslator.h"
#include "host/desktop/HostSession.h"
#include "host/desktop/ScriptParser.h"
#include "host/desktop/ScriptRunner.h"
#include "host/desktop/SurfaceFit.h"

namespace {

std::vector<std::string> calls;

void record(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void record(const char* fmt, ...) {
    char line[128];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    calls.push_back(line);
}

void touches(const char* what, int n, const int* ids, const float* xs, const float* ys) {
    for (int i = 0; i < n; ++i) record("%s %d %g %g", what, ids[i], xs[i], ys[i]);
}

host::LibraryEntries recordingEntries() {
    host::LibraryEntries e;
    e.setPaths = [](const char* c, const char* d) { record("paths %s %s", c, d); };
    e.startDemo = [](int w, int h) { record("start %d %d", w, h); };
    e.setFrameSize = [](int w, int h) { record("size %d %d", w, h); };
    e.setDPI = [](int dpi) { record("dpi %d", dpi); };
    e.frame = [](float dt) { record("frame %.4f", dt); };
    e.touchesBegin = [](int n, const int* i, const float* x, const float* y) { touches("begin", n, i, x, y); };
    e.touchesMove = [](int n, const int* i, const float* x, const float* y) { touches("move", n, i, x, y); };
    e.touchesEnd = [](int n, const int* i, const float* x, const float* y) { touches("end", n, i, x, y); };
    e.touchesCancel = [](int n, const int* i, const float* x, const float* y) { touches("cancel", n, i, x, y); };
    e.backKey = [] { record("back"); };
    e.pause = [] { record("pause"); };
    e.resume = [] { record("resume"); };
    e.contextRecreated = [] { record("recreated"); };
    return e;
}

class FakeSurface : public host::GlSurface {
public:
    bool create(int, int, std::string&) override { return true; }
    int width() const override { return 540; }
    int height() const override { return 960; }
    void present() override { record("present"); }
    bool recreateContext(std::string& error) override {
        record("new context");
        if (!recreateWorks) error = "no context today";
        return recreateWorks;
    }
    bool pumpEvents() override { return --pumpsBeforeClose != 0; }

    bool recreateWorks = true;
    int pumpsBeforeClose = -1;  // never
};

class HostSessionTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }

    host::ScriptResult run(const std::string& text) {
        std::vector<host::ScriptCommand> commands;
        host::ScriptError error;
        EXPECT_TRUE(host::parseScript(text, commands, error)) << error.message;
        return host::runScript(commands, session, surface);
    }

    host::LibraryEntries entries = recordingEntries();
    FakeSurface surface;
    host::HostSession session{entries, surface, false};
};

using Calls = std::vector<std::string>;

TEST_F(HostSessionTest, ScriptsBecomeTheCallsOfADeviceRenderer) {
    const struct {
        const char* script;
        Calls expected;
    } cases[] = {
        // Each frame shows the one before it: the last stays for a screenshot.
        {"wait 0.05", {"frame 0.0167", "present", "frame 0.0167", "present", "frame 0.0167"}},
        {"wait 0.001", {}},
        {"drag 2 0 0 30 60 0.05",
         {"begin 2 0 0", "move 2 10 20", "frame 0.0167", "move 2 20 40", "present", "frame 0.0167",
          "move 2 30 60", "present", "frame 0.0167", "end 2 30 60"}},
        {"drag 1 5 5 9 9 0", {"begin 1 5 5", "move 1 9 9", "end 1 9 9"}},
        {"down 1 3 4\nmove 1 7 8\ncancel 1\ncancel 1",
         {"begin 1 3 4", "move 1 7 8", "cancel 1 7 8", "cancel 1 0 0"}},
        {"down 4 1 1\nup 4 2 2\ndown 5 6 6", {"begin 4 1 1", "end 4 2 2", "begin 5 6 6"}},
        // Paused, a device's renderer draws nothing; repeats are not news.
        {"pause\npause\nwait 0.05\nresume\nresume\nwait 0.0167", {"pause", "resume", "frame 0.0167"}},
        {"wait 0.0167\nlostcontext\nwait 0.0167",
         {"frame 0.0167", "new context", "recreated", "frame 0.0167"}},
        {"back\nback", {"back", "back"}},
        {"back\nquit\nback\nwait 1", {"back"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        host::LibraryEntries fresh = recordingEntries();
        FakeSurface fakeSurface;
        host::HostSession fakeSession(fresh, fakeSurface, false);
        std::vector<host::ScriptCommand> commands;
        host::ScriptError error;
        ASSERT_TRUE(host::parseScript(c.script, commands, error)) << c.script;
        host::ScriptResult result = host::runScript(commands, fakeSession, fakeSurface);
        EXPECT_TRUE(result.ok) << c.script;
        EXPECT_EQ(calls, c.expected) << c.script;
    }
}

TEST_F(HostSessionTest, StartHandsOverPathsThenStartsAtTheSurfaceSize) {
    std::string error;
    EXPECT_TRUE(session.start("/content", "/data", error));
    EXPECT_EQ(calls, (Calls{"paths /content /data", "start 540 960"}));

    // A density is handed over before the app starts, once it is known.
    calls.clear();
    session.setDPI(240);
    EXPECT_TRUE(session.start("/content", "/data", error));
    EXPECT_EQ(calls, (Calls{"paths /content /data", "dpi 240", "start 540 960"}));
    session.setDPI(0);

    // The app's library has no demo entry: without the renderer's start-up
    // call there is nothing to start, and that is an error, not a blank run.
    calls.clear();
    entries.startDemo = nullptr;
    EXPECT_FALSE(session.start("/content", "/data", error));
    EXPECT_NE(error.find("coloringStartDemo"), std::string::npos) << error;
}

TEST_F(HostSessionTest, TheAppStartsThroughTheRendererAndHearsOfANewContextTheSameWay) {
    std::vector<std::string> created;
    session.setSurfaceCreated([&](int width, int height, std::string&) {
        created.push_back(std::to_string(width) + "x" + std::to_string(height));
        return true;
    });
    std::string error;
    ASSERT_TRUE(session.start("/content", "/data", error));
    EXPECT_EQ(calls, (Calls{"paths /content /data"}));  // no demo
    host::ScriptResult result = run("lostcontext\n");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(created, (std::vector<std::string>{"540x960", "540x960"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "recreated"), 0);

    session.setSurfaceCreated([](int, int, std::string& why) {
        why = "nativeInit failed: boom";
        return false;
    });
    EXPECT_FALSE(session.start("/content", "/data", error));
    EXPECT_EQ(error, "nativeInit failed: boom");
}

TEST_F(HostSessionTest, AFailedContextStopsTheRunAtItsLine) {
    surface.recreateWorks = false;
    host::ScriptResult result = run("wait 0.0167\n\nlostcontext\nback\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 3);
    EXPECT_EQ(result.message, "no context today");
    EXPECT_EQ(calls, (Calls{"frame 0.0167", "new context"}));
}

TEST_F(HostSessionTest, ClosingTheWindowEndsTheRunQuietly) {
    surface.pumpsBeforeClose = 3;
    host::ScriptResult result = run("wait 1\nback\n");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(session.framesDrawn(), 2);
    EXPECT_EQ(calls.back(), "frame 0.0167");
}

// The app pops its last scene on the second back press: the script stops
// there, successfully, and draws nothing more.
TEST_F(HostSessionTest, TheAppEndingItselfEndsTheRunSuccessfully) {
    static int backs = 0;
    backs = 0;
    entries.backKey = [] {
        record("back");
        ++backs;
    };
    entries.hasEnded = [] { return backs >= 2 ? 1 : 0; };
    host::ScriptResult result = run("wait 0.0167\nback\nwait 0.0167\nback\nwait 1\nback\n");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(calls, (Calls{"frame 0.0167", "back", "present", "frame 0.0167", "back"}));
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct EventStep {
    SDL_Event event;
    Calls expected;
};

// Each event is handled (none ends the run) and makes exactly its calls.
template <size_t N>
void runSteps(host::EventTranslator& translator, const EventStep (&steps)[N]) {
    for (size_t index = 0; index < N; ++index) {
        calls.clear();
        EXPECT_TRUE(translator.handle(steps[index].event)) << "step " << index;
        EXPECT_EQ(calls, steps[index].expected) << "step " << index;
    }
}

TEST_F(HostSessionTest, WindowEventsBecomeTouchesKeysAndLifecycle) {
    // A high-density window: 270x480 units over 540x960 pixels.
    host::EventTranslator translator(session, [] { return host::WindowGeometry{270, 480, 540, 960, {540, 960}}; });
    const EventStep steps[] = {
        {mouseMotion(5, 5), {}},  // hovering is not touching
        {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), {}},
        {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), {"begin 0 20 40"}},
        {mouseMotion(15, 25), {"move 0 30 50"}},
        {mouseMotion(99, 99, SDL_TOUCH_MOUSEID), {}},  // a finger's echo
        {mouseButton(SDL_MOUSEBUTTONUP, 16, 26, SDL_BUTTON_RIGHT), {}},
        {mouseButton(SDL_MOUSEBUTTONUP, 16, 26), {"end 0 32 52"}},
        {mouseMotion(17, 27), {}},
        {fingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.25f), {"begin 1 270 240"}},
        {fingerEvent(SDL_FINGERDOWN, 88, 0.1f, 0.1f), {"begin 2 54 96"}},
        {fingerEvent(SDL_FINGERMOTION, 77, 0.5f, 0.5f), {"move 1 270 480"}},
        {fingerEvent(SDL_FINGERMOTION, 99, 0.5f, 0.5f), {}},  // never went down
        {fingerEvent(SDL_FINGERUP, 77, 0.5f, 0.5f), {"end 1 270 480"}},
        {fingerEvent(SDL_FINGERDOWN, 66, 0.9f, 0.9f), {"begin 1 486 864"}},
        {key(SDL_SCANCODE_ESCAPE), {"back"}},
        {key(SDL_SCANCODE_ESCAPE, true), {}},
        {key(SDL_SCANCODE_BACKSPACE), {"back"}},
        {key(SDL_SCANCODE_AC_BACK), {"back"}},
        {key(SDL_SCANCODE_A), {}},
        {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 2), {"begin 0 2 4"}},
        // Minimising lets go of everything still down, then pauses.
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), {"cancel 0 2 4", "cancel 1 486 864", "cancel 2 54 96", "pause"}},
        {fingerEvent(SDL_FINGERUP, 88, 0.1f, 0.1f), {}},
        {mouseButton(SDL_MOUSEBUTTONUP, 1, 2), {}},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), {"resume"}},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), {}},
    };
    runSteps(translator, steps);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(translator.handle(quit));
    EXPECT_FALSE(translator.handle(windowEvent(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event ctrlQ = key(SDL_SCANCODE_Q);
    ctrlQ.key.keysym.mod = KMOD_LCTRL;
    EXPECT_FALSE(translator.handle(ctrlQ));
    EXPECT_TRUE(translator.handle(key(SDL_SCANCODE_Q)));
}

// The picture in the middle of a window of another shape: touches are
// mapped into it, the margins reach nothing, and a stroke survives the
// window being resized under it.
TEST_F(HostSessionTest, TouchesLandOnThePictureWhereverTheWindowPutsIt) {
    host::WindowGeometry g{1280, 800, 1280, 800, {600, 800}};  // margins of 340 left and right
    int toggles = 0;
    host::EventTranslator translator(session, [&g] { return g; }, [&toggles] { ++toggles; });
    const EventStep steps[] = {
        {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 400), {}},  // left margin
        {mouseMotion(640, 400), {}},
        {mouseButton(SDL_MOUSEBUTTONUP, 640, 400), {}},
        {fingerEvent(SDL_FINGERDOWN, 5, 0.99f, 0.5f), {}},  // right margin
        {fingerEvent(SDL_FINGERUP, 5, 0.99f, 0.5f), {}},
        {mouseButton(SDL_MOUSEBUTTONDOWN, 640, 400), {"begin 0 300 400"}},  // the centre
        {mouseMotion(340, 0), {"move 0 0 0"}},                               // the picture's corner
        {mouseMotion(200, 400), {"move 0 -140 400"}},                         // followed into the margin
    };
    runSteps(translator, steps);
    // The window becomes half as big in the middle of the stroke.
    g = host::WindowGeometry{640, 400, 640, 400, {600, 800}};
    calls.clear();
    translator.handle(mouseMotion(320, 200));
    translator.handle(mouseButton(SDL_MOUSEBUTTONUP, 320, 100));
    EXPECT_EQ(calls, (Calls{"move 0 300 400", "end 0 300 200"}));
    // F11 lets go of the fingers before the picture moves.
    translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 320, 200));
    calls.clear();
    translator.handle(key(SDL_SCANCODE_F11));
    EXPECT_EQ(calls, (Calls{"cancel 0 300 400"}));
    EXPECT_EQ(toggles, 1);
}

struct WindowCase {
    int width, height;
    int surfaceWidth, surfaceHeight;  // the layout's aspect, as big as fits
    int marginX, marginY;             // around the picture, each side
};

TEST(SurfaceFit, EveryWindowShapeGetsALayoutAspectThatFits) {
    const WindowCase cases[] = {
        {1280, 800, 600, 800, 340, 0},     {800, 600, 450, 600, 175, 0},   {1920, 1080, 810, 1080, 555, 0},
        {1080, 1920, 1080, 1920, 0, 0},    {3840, 2160, 1620, 2160, 1110, 0},
        {540, 960, 540, 960, 0, 0},        {1000, 1000, 750, 1000, 125, 0},
        {600, 1200, 594, 1056, 0, 0},  // narrower than 9:16: whole aspect steps, scaled to fit
        {100, 100, 270, 360, 12, 0},   // below the smallest surface: shown scaled down
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const host::SurfaceSize s = host::chooseAppSurface(c.width, c.height);
        EXPECT_EQ(s.width, c.surfaceWidth);
        EXPECT_EQ(s.height, c.surfaceHeight);
        // The app calls a screen taller than 3:2 a phone; these are 9:16 or 3:4.
        EXPECT_TRUE(s.width * 16 == s.height * 9 || s.width * 4 == s.height * 3);
        const host::FitRect r = host::fitInside(s, c.width, c.height);
        EXPECT_LE(r.width, c.width);
        EXPECT_LE(r.height, c.height);
        if (c.width != 600) {
            EXPECT_EQ(r.x, c.marginX);
            EXPECT_EQ(r.y, c.marginY);
        }
        const host::WindowGeometry g{c.width, c.height, c.width, c.height, s};
        float x = -1, y = -1;
        EXPECT_TRUE(host::windowToSurface(g, c.width / 2.f, c.height / 2.f, x, y));
        // Within a window pixel of the centre (centring rounds to whole pixels).
        const float pixel = std::max(1.f, static_cast<float>(s.width) / r.width);
        EXPECT_NEAR(x, s.width / 2.f, pixel);
        EXPECT_NEAR(y, s.height / 2.f, pixel);
        if (r.x > 0) {
            EXPECT_FALSE(host::windowToSurface(g, r.x / 2.f, c.height / 2.f, x, y));
        }
        if (r.y > 0) {
            EXPECT_FALSE(host::windowToSurface(g, c.width / 2.f, r.y / 2.f, x, y));
        }
    }
}

}  // namespace

namespace {

TEST_F(HostSessionTest, TheHostQueueIsPumpedBeforeEachFrameDrawnAndNotWhilePaused) {
    session.setHostPump([] { record("pump"); });
    session.frame(0.5f);
    session.pause();
    session.frame(0.5f);
    session.resume();
    session.frame(0.5f);
    std::vector<std::string> pumpsAndFrames;
    for (const std::string& c : calls) {
        if (c == "pump" || c.rfind("frame", 0) == 0 || c == "pause" || c == "resume") pumpsAndFrames.push_back(c);
    }
    EXPECT_EQ(pumpsAndFrames, (std::vector<std::string>{"pump", "frame 0.5000", "pause", "resume", "pump",
                                                        "frame 0.5000"}));
}

}  // namespace

namespace {

TEST_F(HostSessionTest, AnAnswerGoesToTheHostsOpenBoxOrStopsTheRun) {
    host::ScriptResult none = run("answer 0");
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.line, 1);
    EXPECT_EQ(none.message, "no message box is open");

    int openBoxes = 1;
    session.setBoxAnswerer([&openBoxes](int button, const std::string& text) {
        if (openBoxes == 0) return false;
        --openBoxes;
        record("answer %d %s", button, text.c_str());
        return true;
    });
    host::ScriptResult one = run("answertext 2 hello\nanswer 1");
    EXPECT_FALSE(one.ok);
    EXPECT_EQ(one.line, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"answer 2 hello"}));
}

}  // namespace

// A frame the app kept as it was is not presented, and the loop may sleep
// as long as the library says; while the host draws over the app's frame
// the app draws afresh beneath every frame, and once more after it stops.
TEST_F(HostSessionTest, KeptFramesAreNotPresentedAndTheHostsPictureMakesTheAppDraw) {
    static bool drew = false;
    static bool overlayShows = false;
    host::LibraryEntries e = recordingEntries();
    e.frameDrew = [] { return drew ? 1 : 0; };
    e.secondsToNextFrame = [] { return 0.5f; };
    e.redraw = [] { record("redraw"); };
    FakeSurface fakeSurface;
    host::HostSession s(e, fakeSurface, false);
    s.setOverlay([](unsigned, int, int, float) { return overlayShows; }, [] {});
    const struct {
        bool appDraws, overlay;
        Calls expected;
        double sleep;  // what the loop may wait before the next frame
    } steps[] = {
        {true, false, {"frame 0.0167"}, 0},
        {false, false, {"present", "frame 0.0167"}, 0.5},
        {false, false, {"frame 0.0167"}, 0.5},
        {false, true, {"frame 0.0167"}, 0},
        {false, false, {"present", "redraw", "frame 0.0167"}, 0.5},
        {false, false, {"frame 0.0167"}, 0.5},
    };
    for (const auto& step : steps) {
        calls.clear();
        drew = step.appDraws;
        overlayShows = step.overlay;
        s.frame(1.f / 60);
        EXPECT_EQ(calls, step.expected);
        EXPECT_EQ(s.secondsToNextFrame(), step.sleep);
    }
    calls.clear();
    s.requestPresent();
    s.frame(1.f / 60);
    s.flush();
    EXPECT_EQ(calls, (Calls{"frame 0.0167", "present"})) << "a window exposed shows its picture again";
    EXPECT_EQ(s.appFramesDrawn(), 1);
    EXPECT_EQ(s.appFramesKept(), 6);
}
