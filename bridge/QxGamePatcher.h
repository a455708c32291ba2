// The host's content patcher: it downloads the remote configuration and the
// files it names, and asks the app which files to fetch.
#pragma once

#include <string>

class QxGamePatcherHandler {
public:
    virtual ~QxGamePatcherHandler() = default;
    // Which remote files to download: a JSON array text. The pointer must
    // stay valid until the callback returns.
    virtual const char* onQxPatcherCheckToBeUpdatedFile(const char* configJson) = 0;
    virtual void onQxPatcherEventPopupClosed(bool closed) = 0;
    virtual void onQxPatcherPatchComplete() = 0;
    virtual void onQxPatcherDownloadStatus(float percent) = 0;
    virtual void onQxPatcherFirstTimeAppInstall() = 0;
    // Never called on this platform.
    virtual void onQxPatcherCheckToBeUpdatedFileUnity(const char* configJson) { (void)configJson; }
};

class QxGamePatcher {
public:
    static QxGamePatcher* sharedInstance();
    virtual ~QxGamePatcher() = default;

    void initPatcher(const char* cmsId, const char* marketId);
    std::string getListConfig();
    std::string getPatchFilePath(const char* url);
    void showEvents();
    bool isPatchFileExist(const char* url);
    std::string getTextDataFromUrl(const char* url);
    std::string calcMD5(const char* path);
    void setStartWithoutVersionInfo(bool value);

    void setHandlerImpl(QxGamePatcherHandler* handler) { handler_ = handler; }
    QxGamePatcherHandler* handler() const { return handler_; }

    // done / total * 100 in float arithmetic, 100 when total is 0.
    static float downloadPercent(int done, int total);

private:
    QxGamePatcher() = default;
    QxGamePatcherHandler* handler_ = nullptr;
};

void QxGPTInitPatcher(const char* cmsId, const char* marketId);
std::string QxGPTGetListConfig();
std::string QxGPTGetPatchFilePath(const char* url);
void QxGPTShowEvents();
bool QxGPTIsPatchFileExist(const char* url);
std::string QxGPTGetTextDataFromUrl(const char* url);
std::string QxGPTCalcMD5(const char* path);
void QxGPTSetStartWithoutVersionInfo(bool value);
