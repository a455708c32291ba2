// Test-side services the native fixture needs from Java: loading the bridge
// library the way the app's host does, and class loaders that show the
// bridges a different set of host classes.
package org.coloringapp.hosttest;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

public final class TestRuntime {
    private TestRuntime() {}

    // From a class of the host's class loader, so the doubles' native
    // methods bind to this library.
    public static void loadLibrary(String path) { System.load(path); }

    // The probe class, loaded from `dirs` alone (nothing of the class path).
    public static Class<?> probeFrom(String[] dirs) throws Exception {
        return Class.forName("org.coloringapp.hosttest.Probe", true, isolatedLoader(dirs));
    }

    // A loader of its own over `paths` (folders or jars): classes loaded
    // through it start with fresh static state, like a new run of the host.
    public static ClassLoader isolatedLoader(String[] paths) throws Exception {
        URL[] urls = new URL[paths.length];
        for (int i = 0; i < paths.length; ++i) urls[i] = new File(paths[i]).toURI().toURL();
        return new URLClassLoader(urls, ClassLoader.getPlatformClassLoader());
    }

    public static Class<?> classIn(ClassLoader loader, String name) throws Exception {
        return Class.forName(name, true, loader);
    }
}
