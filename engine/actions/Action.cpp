// Action: the target bookkeeping shared by every action.
#include "engine/actions/Action.h"

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++runId_;
}

void Action::stop() {
    target_ = nullptr;
    ++runId_;
}

void Action::forgetTarget() {
    target_ = nullptr;
    ++runId_;
}

}  // namespace engine
