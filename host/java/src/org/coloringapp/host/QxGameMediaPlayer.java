// A bridge class of the SDK that the app never calls: an empty shell.
package org.coloringapp.host;

public final class QxGameMediaPlayer {
    private QxGameMediaPlayer() {}
}
