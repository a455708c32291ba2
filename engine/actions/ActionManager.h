// Runs every node's actions, once a frame from the director's scheduler
// (before the nodes' own updates and timers). Per node: add, stop all, stop
// one, stop by tag, find by tag, count, pause and resume.
//
// Rules:
//  - an action is started on its node when it is added and stepped from the
//    next action step on; a finished action gets stop() and is dropped;
//  - stopping calls the action's stop(); a node that is destroyed has its
//    actions dropped without stop() (they must not touch it any more);
//  - a node's actions run in the order they were added, nodes in the order
//    they first got an action;
//  - anything may be added, stopped or destroyed from inside an action (a
//    call-back, a remove-self): a stopped action is not stepped again, not
//    even later in the same frame; an added one first steps in the next
//    frame;
//  - a pause is kept even for a node that has no actions yet, so actions run
//    on a paused node wait; stopping all actions keeps the pause too.
// The manager does not own the nodes; nodes drop their actions when they go.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // A running action (already on some node) or a null one is refused.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first running action with the tag.
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    size_t getNumberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    // The node is being destroyed: forget it and its actions without stop().
    void purgeTarget(Node* target);

    void update(float dt);
    // Some node that is not paused has an action to step.
    bool hasActionsToStep() const;

private:
    struct Element {
        // Null slots are actions removed while the manager was stepping;
        // they are swept afterwards.
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        unsigned long order = 0;
        // Its node was destroyed mid-step; the entry waits for the sweep.
        bool purged = false;
    };

    Element* find(Node* target);
    const Element* find(Node* target) const;
    Element& elementFor(Node* target, bool paused);
    void removeSlot(Element& e, size_t index);
    void sweep(Node* target);
    void sweepAll();

    std::unordered_map<Node*, Element> elements_;
    unsigned long nextOrder_ = 0;
    int stepping_ = 0;  // depth of update(): while > 0 slots are only nulled
};

}  // namespace engine
