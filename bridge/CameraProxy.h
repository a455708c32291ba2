// The host's live camera for the camera scene, and saving pictures to the
// device's photo album.
#pragma once

class CameraProxyHandler {
public:
    virtual ~CameraProxyHandler() = default;
    // 6 means the camera may not be used.
    virtual void onCameraProxyState(int state) = 0;
    virtual void onCameraProxyCaptureComplete(const char* first, bool success, const char* imagePath) = 0;
    virtual void onCameraProxyRegisterPhotoAlbumComplete(const char* path, int result) = 0;
};

// The preview area the camera scene computes, and a flag it sets to true.
struct CameraProxyInitParam {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool flag = false;
};

class CameraProxy {
public:
    static CameraProxy* sharedInstance();

    void initCamera(CameraProxyInitParam param);
    void startCamera();
    void endCamera();
    void switchFace();
    // A null name is sent as "".
    void capture(const char* name);
    void registerToPhotoAlbum(const char* path, const char* album);

    void setHandler(CameraProxyHandler* handler) { handler_ = handler; }
    CameraProxyHandler* handler() const { return handler_; }

private:
    CameraProxy() = default;
    CameraProxyHandler* handler_ = nullptr;
};
