// Double of the host class QxGameContentProxy, which the app never calls.
package org.coloringapp.host;

public final class QxGameContentProxy {
    private QxGameContentProxy() {}
}
