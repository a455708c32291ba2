// What a layer of the running scene implements to hear that the remote
// configuration was read again (the main menu reloads its page list).
#pragma once

class ConfigDataRefreshDelegate {
public:
    virtual ~ConfigDataRefreshDelegate() = default;
    virtual void refreshData() = 0;
};
