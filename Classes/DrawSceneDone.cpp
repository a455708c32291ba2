// The colouring scene's finishing and leaving: its own names for what
// DoneSequence does, and the page saved when the app goes to the background
// (a process ended there would otherwise lose the picture).
#include "DrawScene.h"

// The buttons made by topButton call this with themselves as sender. Like the forwards below, it
// keeps no state of its own, so a change in behaviour belongs in done_ and not here.
void DrawScene::topUIHandler(engine::Ref* sender) { done_.topUIHandler(sender); }
void DrawScene::doneDelay() { done_.doneDelay(); }
void DrawScene::initDoneAni() { done_.initDoneAni(); }
void DrawScene::showDoneAni() { done_.showDoneAni(); }
void DrawScene::delayDoneSound() { done_.delayDoneSound(); }
void DrawScene::delayShareAni() { done_.delayShareAni(); }
void DrawScene::doneUiHandler(engine::Ref* sender) { done_.doneUiHandler(sender); }
void DrawScene::onClickDoneUI_HomeSceneBtn() { done_.onClickDoneUI_HomeSceneBtn(); }
void DrawScene::onClickDoneUI_DrawSceneBtn() { done_.onClickDoneUI_DrawSceneBtn(); }
void DrawScene::onClickDoneUI_ShareBtn() { done_.onClickDoneUI_ShareBtn(); }
void DrawScene::openSharePopup() { done_.openSharePopup(); }
void DrawScene::openSharePopupForXiaomi() { done_.openSharePopupForXiaomi(); }
void DrawScene::shareUIHandler(engine::Ref* sender) { done_.shareUIHandler(sender); }
void DrawScene::processShare() { done_.processShare(); }
void DrawScene::onShareImageResult(int result) { done_.onShareImageResult(result); }
// The name is passed on as a bare pointer, with no copy made here.
void DrawScene::completedAnimationSequenceNamed(const char* name) { done_.completedAnimationSequenceNamed(name); }
void DrawScene::exitDelay() { done_.exitDelay(); }
void DrawScene::readyToExit() { done_.readyToExit(); }
void DrawScene::keyBackClicked() { done_.keyBackClicked(); }
// The string is taken by value and moved on, so forwarding it adds no second copy; purpose must
// not be read after the move.
void DrawScene::showKidsLock(std::string purpose) { done_.showKidsLock(std::move(purpose)); }
void DrawScene::kidsLockResult(bool success, bool cancelled, std::string purpose) {
    done_.kidsLockResult(success, cancelled, std::move(purpose));
}
void DrawScene::closeKidsLock() { done_.closeKidsLock(); }
// Asks done_ each time, so the scene has no flag of its own to keep in step.
bool DrawScene::isKidsLockOpen() { return done_.isKidsLockOpen(); }
void DrawScene::closePopup(int code) { done_.closePopup(code); }

void DrawScene::onComeToBackground() {
    // An undo index of 0 skips the save. The canvas is lent as a plain pointer while canvas_ keeps
    // its own reference.
    if (undo_.index() != 0) undo_.savePageInBackground(canvas_.get());
}
