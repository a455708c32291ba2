// Quit requests from signals: the handler only sets a flag.
#include "host/desktop/QuitSignals.h"

#include <csignal>
#include <cstdlib>

namespace host {
namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void onQuitSignal(int) { requested = 1; }

}  // namespace

void installQuitSignals() {
    // SDL would turn these into its own quit event only where its event loop
    // runs; the flag covers headless and scripted runs too.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool quitRequested() { return requested != 0; }

}  // namespace host
