// QxGameMsgBox: showing boxes, the sequence-id map and the two callbacks.
#include "bridge/QxGameMsgBox.h"

#include <cstdarg>

#include "bridge/BridgeClass.h"

// Shows message boxes through the host and brings each answer back to the handler that asked.
// Showing a box resets the host's state, adds the buttons one by one, files handler and message id
// under a new sequence id and then makes the show call. The answer carries only the sequence id,
// which finds the entry again and uses it up.
BRIDGE_CLASS(QxGameMsgBox, bridge::kJavaPackage)

int QxGameMsgBox::g_iCurrentSeqId = 0;

void QxGameMsgBox::show(QxGameMsgBoxHandler* handler, int msgId, const char* title, const char* message,
                        const char* button, ...) {
    va_list more;
    va_start(more, button);
    // showBox reads the list to its end, so it must not be used again here except for va_end.
    showBox(handler, msgId, title, message, button, more, false);
    va_end(more);
}

void QxGameMsgBox::showInputBox(QxGameMsgBoxHandler* handler, int msgId, const char* title, const char* message,
                                const char* button, ...) {
    va_list more;
    va_start(more, button);
    showBox(handler, msgId, title, message, button, more, true);
    va_end(more);
}

void QxGameMsgBox::showBox(QxGameMsgBoxHandler* handler, int msgId, const char* title, const char* message,
                           const char* button, va_list more, bool withInput) {
    QxGMBReset();
    // With "Yes", "No", nullptr this adds two buttons, at positions 0 and 1. A null first button
    // adds none and reads no further argument. Without the closing null, va_arg would run past the
    // arguments, which is undefined.
    for (const char* text = button; text; text = va_arg(more, const char*)) QxGMBAddBtn(text);
    // The entry is made before the box is shown, so an answer cannot arrive ahead of it.
    int seqId = registerHandler(handler, msgId);
    if (withInput) QxGMBShowMsgInputBox(title, message, seqId, msgId);
    else QxGMBShowMsgBox(title, message, seqId, msgId);
}

int QxGameMsgBox::registerHandler(QxGameMsgBoxHandler* handler, int msgId) {
    // Incremented before use, so the first id is 1. Two boxes with message id 7 become, say, 1 and
    // 2 and stay apart.
    int seqId = ++g_iCurrentSeqId;
    boxes_[seqId] = {handler, msgId};
    return seqId;
}

std::pair<QxGameMsgBoxHandler*, int> QxGameMsgBox::getSeqId2Info(int seqId, bool remove) {
    auto it = boxes_.find(seqId);
    if (it == boxes_.end()) return {nullptr, 0};
    // Copied out first, because erasing the entry ends the life of what the iterator points to.
    std::pair<QxGameMsgBoxHandler*, int> info = it->second;
    if (remove) boxes_.erase(it);
    return info;
}

void QxGameMsgBox::removeHandler(QxGameMsgBoxHandler* handler) {
    for (auto it = boxes_.begin(); it != boxes_.end();) {
        // erase returns the next entry; stepping on from the erased one would be undefined.
        if (it->second.first == handler) it = boxes_.erase(it);
        else ++it;
    }
}

void QxGameMsgBox::deliverResult(int seqId, int button) {
    // The entry is removed before the handler runs, so the handler may show another box or call
    // removeHandler from inside. A second answer with the same id finds nothing and is dropped.
    std::pair<QxGameMsgBoxHandler*, int> info = getSeqId2Info(seqId, true);
    if (info.first) info.first->onQxGameMsgBoxResult(info.second, button);
}

void QxGameMsgBox::deliverInputResult(int seqId, int button, const std::string& text) {
    std::pair<QxGameMsgBoxHandler*, int> info = getSeqId2Info(seqId, true);
    if (info.first) info.first->onQxGameMsgInputBoxResult(info.second, button, text);
}

void QxGMBReset() { bridge::callStaticVoid(javaClass(), "reset", "()V"); }
void QxGMBAddBtn(const char* text) {
    bridge::callStaticVoid(javaClass(), "addBtn", "(Ljava/lang/String;)V", text);
}
void QxGMBShowMsgBox(const char* title, const char* message, int seqId, int msgId) {
    bridge::callStaticVoid(javaClass(), "showMsgBox", "(Ljava/lang/String;Ljava/lang/String;II)V", title, message,
                           seqId, msgId);
}
void QxGMBShowMsgInputBox(const char* title, const char* message, int seqId, int msgId) {
    bridge::callStaticVoid(javaClass(), "showMsgInputBox", "(Ljava/lang/String;Ljava/lang/String;II)V", title,
                           message, seqId, msgId);
}

// Callbacks of the Java class, on the GL thread.
BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APP(QxGameMsgBox, onQxGameMsgBoxResult)(JNIEnv*, jclass, jint seqId,
                                                                                  jint button) {
    QxGameMsgBox::sharedInstance()->deliverResult(seqId, button);
}

BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APP(QxGameMsgBox, onQxGameMsgInputBoxResult)(JNIEnv* env, jclass,
                                                                                       jint seqId, jint button,
                                                                                       jstring text) {
    // A null text from Java arrives at the handler as an empty string.
    QxGameMsgBox::sharedInstance()->deliverInputResult(seqId, button, bridge::toUtf8(env, text));
}
