// A scene that shows the way from the running scene to a new one. Handed to
// the director like any scene (replaceScene or pushScene). It enters the new
// scene at once, takes the old one off the stage in two steps and, when
// finish() is called, replaces itself by the new scene in the next frame:
//  - start: the outgoing scene gets onExitTransitionDidStart, the incoming
//    one onEnter;
//  - end: the outgoing scene gets onExit (and cleanup when the director was
//    sending cleanup when the transition started), the incoming one
//    onEnterTransitionDidFinish.
// The base class just shows both scenes (the incoming one on top) and
// finishes after its duration; subclasses override onTransitionStart().
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    static RefPtr<TransitionScene> create(float duration, Scene* scene);

    TransitionScene();
    ~TransitionScene() override;
    // False (logged) for a null scene or the running scene itself.
    virtual bool initWithDuration(float duration, Scene* scene);

    // Ends the transition; safe to call more than once.
    void finish();

    Scene* getInScene() const { return inScene_.get(); }
    // Null once a subclass has released the outgoing scene.
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }

    void draw() override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    // Starts whatever drives the transition; the default finishes after the
    // duration.
    virtual void onTransitionStart();
    // For transitions that keep only a snapshot of the outgoing scene: takes
    // it off the stage now (onExit, cleanup when due) and drops it.
    void releaseOutScene();
    bool cleansUpOutScene() const { return cleanupOutScene_; }

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.f;
    bool inSceneOnTop_ = true;

private:
    void setNewScene();

    bool cleanupOutScene_ = false;
    bool finished_ = false;
};

}  // namespace engine
