// An instant action that runs a command set on a scene: what a layout file's
// callback keyframe becomes, and what a menu item's command string runs.
// Copies (the timeline runs a fresh copy at each keyframe) share the set.
#pragma once

#include <string>

#include "LumoCommandSet.h"
#include "engine/actions/ActionInstant.h"

class LumoScene;

class LumoCommandAction : public engine::ActionInstant {
public:
    // The set may be null: running the action then reports that through the
    // scene's log.
    static engine::RefPtr<LumoCommandAction> create(LumoScene* scene, LumoCommandSet* set);
    // Parses the text bound to the node; every piece that is no command is
    // written through the scene's showLog.
    static engine::RefPtr<LumoCommandAction> create(LumoScene* scene, const std::string& text, engine::Node* node);

    LumoCommandAction(LumoScene* scene, LumoCommandSet* set) : scene_(scene), set_(set) {}
    engine::RefPtr<engine::Action> clone() const override;

    LumoScene* getScene() const { return scene_; }
    LumoCommandSet* getCommandSet() const { return set_.get(); }

protected:
    void execute() override;

private:
    // Not retained: the scene owns, through its nodes, whatever holds the
    // action, and a retained scene would never be freed.
    LumoScene* scene_ = nullptr;
    engine::RefPtr<LumoCommandSet> set_;
};
