// Receives the device's back key.
#pragma once

namespace engine {

class BackKeyHandler {
public:
    virtual ~BackKeyHandler() = default;
    virtual void keyBackClicked() = 0;
};

}  // namespace engine
