// The desktop's camera. In the runner the camera is live (DesktopCamera):
// the preview area goes to the runner, which draws the camera's picture
// there over the app's frame; starting reports state 6 when the camera
// cannot be opened; a capture writes what the preview shows into the data
// directory and reports its path. Without the runner's camera (host classes
// loaded on their own) a capture copies the configured photo, or a generated
// test picture. Saving to the album copies the picture into the pictures
// folder under the album's name as the next free "picture-NNN.png". Every
// file is written atomically.
package org.coloringapp.host.appkit;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import javax.imageio.ImageIO;
import org.coloringapp.host.AtomicFiles;
import org.coloringapp.host.DesktopCamera;
import org.coloringapp.host.HostRuntime;

public final class CameraProxy {
    private static int albumCount = 0;
    // The camera may not be used (the device's host reports it the same way).
    static final int STATE_UNAVAILABLE = 6;

    private CameraProxy() {}

    public static void initCamera(float x, float y, float width, float height, boolean flag) {
        HostRuntime.log("CameraProxy", "preview " + x + "," + y + " " + width + "x" + height);
        if (DesktopCamera.isLive()) DesktopCamera.nativeSetPreview(x, y, width, height);
    }

    public static void startCamera() {
        if (DesktopCamera.isLive() && !DesktopCamera.nativeStart()) reportUnavailable();
    }

    public static void endCamera() {
        if (DesktopCamera.isLive()) DesktopCamera.nativeStop();
    }

    public static void switchFace() {
        if (DesktopCamera.isLive() && !DesktopCamera.nativeSwitchFace()) reportUnavailable();
    }

    private static void reportUnavailable() {
        HostRuntime.log("CameraProxy", "the camera cannot be opened");
        HostRuntime.post(() -> nativeNotifyOnCameraProxyState(STATE_UNAVAILABLE));
    }

    public static void capture(String name) {
        String first = name == null ? "" : name;
        String path = "";
        boolean ok = false;
        try {
            Path target = Paths.get(HostRuntime.dataDir(), "camera_capture.png");
            Files.createDirectories(target.getParent());
            String photo = HostRuntime.photoFile();
            if (DesktopCamera.isLive()) {
                if (!DesktopCamera.nativeCapture(target.toString())) throw new IOException("the camera took no picture");
            } else if (!photo.isEmpty()) {
                AtomicFiles.copy(Paths.get(photo), target);
            } else {
                writeTestPicture(target);
            }
            path = target.toString();
            ok = true;
        } catch (IOException | RuntimeException e) {
            HostRuntime.log("CameraProxy", "capture failed: " + e.getMessage());
        }
        final String p = path;
        final boolean success = ok;
        HostRuntime.post(() -> nativeNotifyOnCameraProxyCaptureComplete(first, success, p));
    }

    public static synchronized void registerToPhotoAlbum(String path, String album) {
        String saved = "";
        int result = 0;
        try {
            String name = album == null || album.isEmpty() || album.contains("/") || album.contains("..") ? "Album" : album;
            Path dir = Paths.get(HostRuntime.picturesDir(), name);
            Files.createDirectories(dir);
            Path target = dir.resolve(String.format("picture-%03d.png", ++albumCount));
            while (Files.exists(target)) target = dir.resolve(String.format("picture-%03d.png", ++albumCount));
            AtomicFiles.copy(Paths.get(path), target);
            saved = target.toString();
            result = 1;
        } catch (IOException | RuntimeException e) {
            HostRuntime.log("CameraProxy", "cannot save to the album: " + e.getMessage());
        }
        final String s = saved;
        final int r = result;
        HostRuntime.post(() -> nativeNotifyOnCameraProxyRegisterPhotoAlbumComplete(s, r));
    }

    // A sky, a meadow and a sun: something to colour around.
    private static void writeTestPicture(Path target) throws IOException {
        BufferedImage image = new BufferedImage(640, 480, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        g.setColor(new Color(120, 190, 250));
        g.fillRect(0, 0, 640, 480);
        g.setColor(new Color(90, 180, 90));
        g.fillRect(0, 320, 640, 160);
        g.setColor(new Color(255, 210, 60));
        g.fillOval(460, 40, 120, 120);
        g.dispose();
        ByteArrayOutputStream png = new ByteArrayOutputStream();
        ImageIO.write(image, "png", png);
        AtomicFiles.write(target, png.toByteArray());
    }

    public static native void nativeNotifyOnCameraProxyState(int state);
    public static native void nativeNotifyOnCameraProxyCaptureComplete(String first, boolean success, String path);
    public static native void nativeNotifyOnCameraProxyRegisterPhotoAlbumComplete(String path, int result);
}
