#include "LumoCommandAction.h"

#include "LumoScene.h"

engine::RefPtr<LumoCommandAction> LumoCommandAction::create(LumoScene* scene, LumoCommandSet* set) {
    return engine::makeRef<LumoCommandAction>(scene, set);
}

engine::RefPtr<LumoCommandAction> LumoCommandAction::create(LumoScene* scene, const std::string& text,
                                                            engine::Node* node) {
    std::vector<std::string> errors;
    engine::RefPtr<LumoCommandSet> set = LumoCommandSet::createFromLumoCommandText(text, &errors, node);
    if (scene) {
        for (const std::string& error : errors) scene->showLog(error);
    }
    return create(scene, set.get());
}

engine::RefPtr<engine::Action> LumoCommandAction::clone() const { return create(scene_, set_.get()); }

void LumoCommandAction::execute() {
    if (!scene_) return;
    // The commands may remove the node this action runs on, and with it the
    // last other owner of the set.
    engine::RefPtr<LumoCommandSet> keep = set_;
    scene_->onCallBackRunLumoCommand(keep.get());
}
