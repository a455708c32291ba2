// Back-key delivery and handlers changing during a press.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/BackKeyDispatcher.h"

namespace engine {
namespace {

// Checks how BackKeyDispatcher passes a back press to its registered handlers and copes when they
// change during the press. Each Handler appends its name to a log that the test shares among its
// handlers, then runs the optional callback, through which tests add and remove handlers in
// mid-press. The log therefore shows who was called and in what order.
struct Handler : BackKeyHandler {
    Handler(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void keyBackClicked() override {
        log->push_back(name);
        if (then) then();
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> then;
};

TEST(BackKeyDispatcher, EveryHandlerInRegistrationOrder) {
    BackKeyDispatcher d;
    std::vector<std::string> log;
    // The result tells whether a handler was there to take the press; with none registered it is
    // false.
    EXPECT_FALSE(d.dispatchBack());

    Handler scene("scene", &log), popup("popup", &log);
    d.addHandler(&scene);
    d.addHandler(&popup);
    d.addHandler(&scene);  // once only
    EXPECT_TRUE(d.dispatchBack());
    EXPECT_EQ(log, (std::vector<std::string>{"scene", "popup"}));

    d.removeHandler(&scene);
    log.clear();
    EXPECT_TRUE(d.dispatchBack());
    EXPECT_EQ(log, std::vector<std::string>{"popup"});
    d.removeAllHandlers();
    EXPECT_FALSE(d.dispatchBack());
}

TEST(BackKeyDispatcher, ChangesDuringAPressAreSafe) {
    BackKeyDispatcher d;
    std::vector<std::string> log;
    Handler first("first", &log), second("second", &log), added("added", &log);
    // The first handler pops its scene: it unregisters itself and the
    // scene's other handler, and the next scene registers its own.
    first.then = [&] {
        d.removeHandler(&first);
        d.removeHandler(&second);
        d.addHandler(&added);
    };
    d.addHandler(&first);
    d.addHandler(&second);
    EXPECT_TRUE(d.dispatchBack());
    // The second handler is removed before its turn and is skipped, while the one added during
    // this press waits for the next.
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    log.clear();
    EXPECT_TRUE(d.dispatchBack());
    EXPECT_EQ(log, std::vector<std::string>{"added"});
}

TEST(BackKeyDispatcher, HandlerDeletedInsideItsCallback) {
    BackKeyDispatcher d;
    std::vector<std::string> log;
    auto* h = new Handler("doomed", &log);
    Handler other("other", &log);
    h->then = [&d, h] {
        d.removeHandler(h);
        d.addHandler(h);  // re-adding and removing again must not revive it
        d.removeHandler(h);
    };
    d.addHandler(h);
    d.addHandler(&other);
    d.dispatchBack();
    // The first press is over by now. If h were still registered, the next press would call a
    // deleted object; instead the log gains just another "other".
    delete h;
    d.dispatchBack();
    EXPECT_EQ(log, (std::vector<std::string>{"doomed", "other", "other"}));
}

}  // namespace
}  // namespace engine
