// Asset paths written for English ("title_en.png") turned into the current
// language's version when that file exists.
#pragma once

#include <string>

class MultiLangUtil {
public:
    // The last "_en." becomes "_<code>." when that file is found through the
    // search paths; otherwise the path is returned as it was.
    static std::string getMultiLanguageFilePath(const std::string& path);
};
