// Double of the host class QxGameIServiceAPI, which the app never calls.
package org.coloringapp.host;

public final class QxGameIServiceAPI {
    private QxGameIServiceAPI() {}
}
