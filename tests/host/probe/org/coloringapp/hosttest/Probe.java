// Runs native code from inside a native method of this class, so a JNI
// FindClass made meanwhile resolves through this class's loader. The
// native method is registered by the test.
package org.coloringapp.hosttest;

public final class Probe {
    private Probe() {}

    public static native void run(long token);
}
