// Buttons that live in a Menu: the base item (enabled and selected states,
// a tag, a call-back that receives the item as sender), the picture button
// with normal, pressed and disabled pictures, and the toggle whose shown
// entry is one of its sub-items.
//
// The Menu decides when an item is selected (a finger is on it), unselected
// and activated (the finger lifted on it). Items never take touches
// themselves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    // Receives the item that was activated (read its tag to tell buttons
    // apart). May remove the item or its menu: both stay alive until the
    // call returns.
    using Callback = std::function<void(Ref* sender)>;

    static RefPtr<MenuItem> create(Callback callback = nullptr);

    MenuItem();
    ~MenuItem() override;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(callback_); }

    // Runs the call-back once, when enabled.
    virtual void activate();
    // The finger is on the item / left it (or the touch ended).
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    // A disabled item ignores touches and activate().
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The item's rectangle in its parent's space (the menu's), the area a
    // touch must land in.
    Rect rect() const { return boundingBox(); }

protected:
    bool selected_ = false;

private:
    Callback callback_;
    bool enabled_ = true;
};

// A button drawn by up to three nodes (usually sprites): the normal picture,
// the pressed one shown while selected, and the disabled one. Each picture
// gets anchor (0, 0) and keeps its own position, so a pressed picture that
// is set to, say, (-34, -10) is drawn at that offset inside the button. The
// button's size is the normal picture's size. A missing pressed or disabled
// picture falls back to the normal one.
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled = nullptr,
                                         Callback callback = nullptr);

    bool initWithNormal(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Replacing a picture removes the old one from the button.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> normal_;
    RefPtr<Node> selectedImage_;
    RefPtr<Node> disabled_;
};

// MenuItemSprite from picture files. Null (and logged by the texture cache)
// when the normal picture does not load; an empty or unloadable pressed or
// disabled file leaves that picture out.
class MenuItemImage : public MenuItemSprite {
public:
    static RefPtr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile = std::string(),
                                        Callback callback = nullptr);
};

// Shows one of its sub-items; activating it moves to the next entry (back
// to the first after the last) and then runs its own call-back, so the
// call-back reads the new selected index. Selection and the enabled state
// are passed on to the sub-items.
class MenuItemToggle : public MenuItem {
public:
    static RefPtr<MenuItemToggle> create(const std::vector<MenuItem*>& items, Callback callback = nullptr);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems_; }
    // Out-of-range indices are refused (logged).
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    // Null when the toggle has no sub-items.
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void showSelectedItem();

    std::vector<RefPtr<MenuItem>> subItems_;
    unsigned selectedIndex_ = 0;
    // The sub-item currently placed as the toggle's child.
    MenuItem* shown_ = nullptr;
};

}  // namespace engine
