#include "MultiLangUtil.h"

#include "UserDataManager.h"
#include "engine/platform/FileUtils.h"

std::string MultiLangUtil::getMultiLanguageFilePath(const std::string& path) {
    if (path.size() <= 3) return path;
    size_t at = path.rfind("_en.");
    if (at == std::string::npos) return path;
    std::string candidate = path;
    candidate.replace(at + 1, 2, UserDataManager::it()->getCurrentLanguageCode());
    // A quiet lookup: a missing language version is the normal case.
    return engine::FileUtils::getInstance()->isFileExist(candidate) ? candidate : path;
}
