// Double of the host class QxGameAudioPlayer, which the app never calls.
package org.coloringapp.host;

public final class QxGameAudioPlayer {
    private QxGameAudioPlayer() {}
}
