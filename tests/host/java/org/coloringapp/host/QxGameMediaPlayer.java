// Double of the host class QxGameMediaPlayer, which the app never calls.
package org.coloringapp.host;

public final class QxGameMediaPlayer {
    private QxGameMediaPlayer() {}
}
