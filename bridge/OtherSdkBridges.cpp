// Accessors of the shell bridges.
#include "bridge/OtherSdkBridges.h"

#define BRIDGE_SHELL_ACCESSOR(Name)              \
    Name* Name::sharedInstance() {               \
        static Name* instance = new Name();      \
        return instance;                         \
    }

BRIDGE_SHELL_ACCESSOR(QxGameContentProxy)
BRIDGE_SHELL_ACCESSOR(QxGameAudioPlayer)
BRIDGE_SHELL_ACCESSOR(QxGameMediaPlayer)
BRIDGE_SHELL_ACCESSOR(QxGameBoard)
BRIDGE_SHELL_ACCESSOR(QxGameIServiceAPI)
BRIDGE_SHELL_ACCESSOR(QxGameImagePicker)
BRIDGE_SHELL_ACCESSOR(QxGameKakaoLink)
