// Accessors of the shell bridges.
#include "bridge/OtherSdkBridges.h"

#include "bridge/BridgeClass.h"

// Defines the shared-instance accessors of the bridge classes that have no calls of their own to
// the host.
BRIDGE_SHARED_INSTANCE(QxGameContentProxy)
BRIDGE_SHARED_INSTANCE(QxGameAudioPlayer)
BRIDGE_SHARED_INSTANCE(QxGameMediaPlayer)
BRIDGE_SHARED_INSTANCE(QxGameBoard)
BRIDGE_SHARED_INSTANCE(QxGameIServiceAPI)
BRIDGE_SHARED_INSTANCE(QxGameImagePicker)
BRIDGE_SHARED_INSTANCE(QxGameKakaoLink)
