// The SDK's remaining bridges, which the app links but never calls: kept
// as shells so the set of bridge classes is complete. Each has its Java
// class of the same name (an empty shell on the desktop too).
#pragma once

#define BRIDGE_SHELL(Name)                  \
    class Name {                            \
    public:                                 \
        static Name* sharedInstance();      \
        virtual ~Name() = default;          \
                                            \
    private:                                \
        Name() = default;                   \
    };

BRIDGE_SHELL(QxGameContentProxy)
BRIDGE_SHELL(QxGameAudioPlayer)
BRIDGE_SHELL(QxGameMediaPlayer)
BRIDGE_SHELL(QxGameBoard)
BRIDGE_SHELL(QxGameIServiceAPI)
BRIDGE_SHELL(QxGameImagePicker)
BRIDGE_SHELL(QxGameKakaoLink)

#undef BRIDGE_SHELL
