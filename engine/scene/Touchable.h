// The two switches a node can offer to code that wants to silence whatever
// lies beneath a popup: touch input and the back key. Layers implement
// both; app scenes with their own routing may too. Finding them is a
// dynamic_cast away.
#pragma once

namespace engine {

class Touchable {
public:
    virtual ~Touchable() = default;
    virtual bool isTouchEnabled() const = 0;
    virtual void setTouchEnabled(bool enabled) = 0;
};

class KeypadAble {
public:
    virtual ~KeypadAble() = default;
    virtual bool isKeypadEnabled() const = 0;
    virtual void setKeypadEnabled(bool enabled) = 0;
};

}  // namespace engine
