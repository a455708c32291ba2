// Double of the host class QxGameBoard, which the app never calls.
package org.coloringapp.host;

public final class QxGameBoard {
    private QxGameBoard() {}
}
