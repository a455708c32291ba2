// The host's message boxes. Each box shown gets its own sequence id, so two
// boxes with the same message id reach the handler that showed them.
#pragma once

#include <cstdarg>
#include <map>
#include <string>
#include <utility>

class QxGameMsgBoxHandler {
public:
    virtual ~QxGameMsgBoxHandler() = default;
    // `button` is the 0-based position of the pressed button.
    virtual void onQxGameMsgBoxResult(int msgId, int button) = 0;
    virtual void onQxGameMsgInputBoxResult(int msgId, int button, std::string text) {
        (void)msgId, (void)button, (void)text;
    }
};

class QxGameMsgBox {
public:
    static QxGameMsgBox* sharedInstance();
    virtual ~QxGameMsgBox() = default;

    // The button texts are `button` and the C strings that follow, ended by
    // a null pointer.
    void show(QxGameMsgBoxHandler* handler, int msgId, const char* title, const char* message, const char* button,
              ...);
    void showInputBox(QxGameMsgBoxHandler* handler, int msgId, const char* title, const char* message,
                      const char* button, ...);

    // The next sequence id, kept with (handler, msgId).
    int registerHandler(QxGameMsgBoxHandler* handler, int msgId);
    // The entry of a sequence id, or (null, 0); removed when asked.
    std::pair<QxGameMsgBoxHandler*, int> getSeqId2Info(int seqId, bool remove);

    // A handler that goes away: answers to its open boxes are dropped.
    void removeHandler(QxGameMsgBoxHandler* handler);

    // Results coming back from the host (GL thread).
    void deliverResult(int seqId, int button);
    void deliverInputResult(int seqId, int button, const std::string& text);

    static int g_iCurrentSeqId;

private:
    QxGameMsgBox() = default;
    void showBox(QxGameMsgBoxHandler* handler, int msgId, const char* title, const char* message,
                 const char* button, va_list more, bool withInput);
    std::map<int, std::pair<QxGameMsgBoxHandler*, int>> boxes_;
};

void QxGMBReset();
void QxGMBAddBtn(const char* text);
void QxGMBShowMsgBox(const char* title, const char* message, int seqId, int msgId);
void QxGMBShowMsgInputBox(const char* title, const char* message, int seqId, int msgId);
