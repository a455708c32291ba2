// Double of the host class QxGameKakaoLink, which the app never calls.
package org.coloringapp.host;

public final class QxGameKakaoLink {
    private QxGameKakaoLink() {}
}
