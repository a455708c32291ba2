// Double of the host class QxGameImagePicker, which the app never calls.
package org.coloringapp.host;

public final class QxGameImagePicker {
    private QxGameImagePicker() {}
}
