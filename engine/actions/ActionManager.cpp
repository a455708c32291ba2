// ActionManager: per-node action lists, stepping and safe removal.
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Nodes may outlive the manager (a director reset in tests): nothing of
    // ours may point at them afterwards, and nothing is stopped this late.
    for (auto& kv : elements_)
        for (auto& a : kv.second.actions)
            if (a) a->forgetTarget();
}

ActionManager::Element* ActionManager::find(Node* target) {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : &it->second;
}

const ActionManager::Element* ActionManager::find(Node* target) const {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : &it->second;
}

ActionManager::Element& ActionManager::elementFor(Node* target, bool paused) {
    auto it = elements_.find(target);
    if (it != elements_.end() && !it->second.purged) return it->second;
    // New, or a new node born where a destroyed one was this frame.
    Element& e = elements_[target];
    e.purged = false;
    e.paused = paused;
    e.order = nextOrder_++;
    return e;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logDebug("ActionManager", "addAction: %s", action ? "no target" : "null action");
        return;
    }
    if (action->isRunning()) {
        logDebug("ActionManager", "addAction: the action is already running (use clone())");
        return;
    }
    elementFor(target, paused).actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Element& e, size_t index) {
    RefPtr<Action> action = e.actions[index];
    if (stepping_ > 0) e.actions[index] = nullptr;
    else e.actions.erase(e.actions.begin() + static_cast<long>(index));
    // Stopped after it is out of the list: stop() may come back here.
    if (action && action->isRunning()) action->stop();
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& kv : elements_) targets.push_back(kv.first);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<RefPtr<Action>> taken;
    if (stepping_ > 0) {
        for (auto& a : e->actions) {
            if (a) taken.push_back(a);
            a = nullptr;
        }
    } else {
        taken.swap(e->actions);
        sweep(target);
    }
    for (auto& a : taken)
        if (a->isRunning()) a->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    Element* e = find(action->getTarget());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i].get() == action) {
            Node* target = action->getTarget();
            removeSlot(*e, i);
            if (stepping_ == 0) sweep(target);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            removeSlot(*e, i);
            if (stepping_ == 0) sweep(target);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    const Element* e = find(target);
    if (!e) return nullptr;
    for (const auto& a : e->actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(Node* target) const {
    const Element* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                             [](const RefPtr<Action>& a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (target) elementFor(target, true).paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    e->paused = false;
    if (stepping_ == 0) sweep(target);
}

bool ActionManager::isTargetPaused(Node* target) const {
    const Element* e = find(target);
    return e && e->paused;
}

void ActionManager::purgeTarget(Node* target) {
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    for (auto& a : it->second.actions)
        if (a) a->forgetTarget();
    if (stepping_ == 0) {
        elements_.erase(it);
        return;
    }
    // Mid-step: empty the slots now, drop the entry in the sweep. A new
    // order makes it a stranger to this frame's snapshot, in case a new node
    // is born at the same address before the sweep.
    for (auto& a : it->second.actions) a = nullptr;
    it->second.paused = false;
    it->second.purged = true;
    it->second.order = nextOrder_++;
}

void ActionManager::sweep(Node* target) {
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    auto& list = it->second.actions;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    if (list.empty() && !it->second.paused) elements_.erase(it);
}

void ActionManager::sweepAll() {
    for (auto it = elements_.begin(); it != elements_.end();) {
        auto& list = it->second.actions;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        if (list.empty() && !it->second.paused) it = elements_.erase(it);
        else ++it;
    }
}

void ActionManager::update(float dt) {
    // Who runs this frame, fixed before anything runs: (order, node, how
    // many of its actions existed).
    std::vector<std::tuple<unsigned long, Node*, size_t>> plan;
    for (auto& kv : elements_)
        if (!kv.second.paused && !kv.second.actions.empty())
            plan.emplace_back(kv.second.order, kv.first, kv.second.actions.size());
    std::sort(plan.begin(), plan.end());

    ++stepping_;
    for (const auto& [order, target, count] : plan) {
        const unsigned long id = order;
        Node* node = target;
        // Gone, replaced or paused since the plan was made: skip.
        auto live = [this, id, node]() -> Element* {
            Element* e = find(node);
            return e && e->order == id ? e : nullptr;
        };
        Element* e = live();
        if (!e || e->paused) continue;
        // The node stays alive while its actions run, even if one of them
        // takes it out of the scene.
        RefPtr<Node> keep(node);
        for (size_t i = 0; i < count; ++i) {
            e = live();
            if (!e || e->paused) break;
            // Slots are only nulled while stepping, so index i still exists.
            RefPtr<Action> action = e->actions[i];
            if (!action) continue;
            action->step(dt);
            e = live();
            if (!e) break;
            if (e->actions[i] == action && action->isDone()) {
                e->actions[i] = nullptr;
                action->stop();
            }
        }
    }
    --stepping_;
    if (stepping_ == 0) sweepAll();
}

bool ActionManager::hasActionsToStep() const {
    for (const auto& kv : elements_) {
        if (kv.second.paused || kv.second.purged) continue;
        for (const auto& a : kv.second.actions)
            if (a) return true;
    }
    return false;
}

}  // namespace engine
