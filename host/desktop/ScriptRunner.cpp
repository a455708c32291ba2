// Script execution: one command at a time, frames only where a command asks.
#include "host/desktop/ScriptRunner.h"

namespace host {
namespace {

// Runs `frames` frames; false when the window was closed meanwhile.
bool runFrames(int frames, HostSession& session, GlSurface& surface) {
    for (int i = 0; i < frames; ++i) {
        // A closed window becomes a quit request on the session, and the check below looks for it
        // before the next frame is run.
        if (!surface.pumpEvents()) session.requestQuit();
        if (session.quitting() || session.ended()) return false;
        session.frame(kScriptFrameSeconds);
    }
    // The last frame may itself have ended the session. With 0 frames the loop is skipped, no
    // events are pumped and only this check counts.
    return !session.ended();
}

// Down at the start, one move a frame along the line, up at the end.
bool drag(const ScriptCommand& c, HostSession& session, GlSurface& surface) {
    session.touch(TouchPhase::Begin, c.id, c.x, c.y);
    int frames = framesForSeconds(c.seconds);
    // A time under half a frame rounds to 0 frames (0.005 s gives 0.3), so the end point is sent
    // as a single move before the release.
    if (frames == 0) session.touch(TouchPhase::Move, c.id, c.x2, c.y2);
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last step land on the end point: 0.05 s is 3 frames, with t at
        // 1/3, 2/3 and 1.
        float t = static_cast<float>(i) / frames;
        session.touch(TouchPhase::Move, c.id, c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t);
        // A run that stops in mid-drag returns without sending the End touch.
        if (!runFrames(1, session, surface)) return false;
    }
    session.touch(TouchPhase::End, c.id, c.x2, c.y2);
    return true;
}

// Stop ends the script with its result still ok; Fail ends it too, but records the line of the
// command.
enum class Step { Next, Stop, Fail };

Step runOne(const ScriptCommand& c, HostSession& session, GlSurface& surface, std::string& error) {
    switch (c.op) {
    case ScriptOp::Wait: return runFrames(framesForSeconds(c.seconds), session, surface) ? Step::Next : Step::Stop;
    // A touch command runs no frame itself, so a down and an up in a row reach the session with no
    // frame between them unless a wait stands there.
    case ScriptOp::Down: session.touch(TouchPhase::Begin, c.id, c.x, c.y); return Step::Next;
    case ScriptOp::Move: session.touch(TouchPhase::Move, c.id, c.x, c.y); return Step::Next;
    case ScriptOp::Up: session.touch(TouchPhase::End, c.id, c.x, c.y); return Step::Next;
    case ScriptOp::Cancel: session.cancel(c.id); return Step::Next;
    case ScriptOp::Drag: return drag(c, session, surface) ? Step::Next : Step::Stop;
    case ScriptOp::Back: session.back(); return Step::Next;
    case ScriptOp::Pause: session.pause(); return Step::Next;
    case ScriptOp::Resume: session.resume(); return Step::Next;
    case ScriptOp::LostContext: return session.lostContext(error) ? Step::Next : Step::Fail;
    case ScriptOp::Screenshot: return session.screenshot(c.path, error) ? Step::Next : Step::Fail;
    case ScriptOp::Answer: return session.answerMessageBox(c.id, c.path, error) ? Step::Next : Step::Fail;
    case ScriptOp::Resize:
        // The parser puts the window size in x and y as floats; the cast cuts fractions, so 800.7
        // becomes 800.
        return surface.resizeWindow(static_cast<int>(c.x), static_cast<int>(c.y), error) ? Step::Next : Step::Fail;
    case ScriptOp::Fullscreen: return surface.setFullscreen(true, error) ? Step::Next : Step::Fail;
    case ScriptOp::Windowed: return surface.setFullscreen(false, error) ? Step::Next : Step::Fail;
    case ScriptOp::WindowShot: return surface.windowScreenshot(c.path, error) ? Step::Next : Step::Fail;
    case ScriptOp::Quit: return Step::Stop;
    }
    // Each listed operation returns inside the switch, so only a value outside the enum gets here.
    return Step::Next;
}

}  // namespace

ScriptResult runScript(const std::vector<ScriptCommand>& commands, HostSession& session, GlSurface& surface) {
    ScriptResult result;
    for (const ScriptCommand& command : commands) {
        // The app ended itself (its last scene was popped): the rest of the
        // script has nothing to talk to.
        if (session.ended() || session.quitting()) break;
        // The result's message doubles as the error output, so a failing command's text is already
        // in place when Fail comes back.
        Step step = runOne(command, session, surface, result.message);
        if (step == Step::Next) continue;
        if (step == Step::Fail) {
            result.ok = false;
            result.line = command.line;
        }
        break;
    }
    return result;
}

}  // namespace host
