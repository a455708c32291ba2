// Menu items: states, pictures and the toggle's entries.
#include "engine/ui/MenuItem.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

// --- MenuItem -------------------------------------------------------------------

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    auto item = makeRef<MenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

MenuItem::MenuItem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // A menu fading in or tinted takes its buttons' pictures with it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

MenuItem::~MenuItem() = default;

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may drop the last reference to this item (a scene that
    // rebuilds its menu); keep it, and the call-back itself, alive until done.
    RefPtr<MenuItem> keep(this);
    Callback cb = callback_;
    cb(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

// --- MenuItemSprite -----------------------------------------------------------------

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto item = makeRef<MenuItemSprite>();
    return item->initWithNormal(normal, selected, disabled, std::move(callback)) ? item : nullptr;
}

bool MenuItemSprite::initWithNormal(Node* normal, Node* selected, Node* disabled, Callback callback) {
    // Checked before any picture is attached, so a refused call leaves the given nodes without a
    // parent.
    if (!normal) {
        logDebug("MenuItem", "a picture button needs a normal picture");
        return false;
    }
    setCallback(std::move(callback));
    setNormalImage(normal);
    // If the same node is given as normal and pressed picture, it already has a parent by now, so
    // it is refused here and the normal one serves for both.
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Puts image in a slot and among the children. Null empties the slot; a picture that already has a
// parent is refused and the old one stays.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) return;
    if (image) {
        if (image->getParent()) {
            // One node cannot sit in two buttons; the caller must make a copy.
            logDebug("MenuItem", "picture already has a parent; not used");
            return;
        }
        image->setAnchorPoint(Vec2(0.f, 0.f));
        addChild(image);
    }
    // The slot's own reference keeps the old picture alive during its removal; the assignment
    // below then releases it.
    if (slot) removeChild(slot.get(), true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // The size is read at this moment only, so a picture resized later does not resize the button.
    // Clearing the normal picture keeps the last size.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImagesVisibility();
}

// Works out the one picture to show from the current state and hides the others. Each setter and
// state change ends here, so the order of those calls does not matter.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_.get();
    if (!isEnabled()) {
        // Disabled wins over selected: a button disabled while pressed shows its disabled picture,
        // or the normal one if it has none, but not the pressed one.
        if (disabled_) shown = disabled_.get();
    } else if (selected_ && selectedImage_) {
        shown = selectedImage_.get();
    }
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    // The base must store the flag first, because updateImagesVisibility reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// --- MenuItemImage -------------------------------------------------------------------

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                            const std::string& disabledFile, Callback callback) {
    RefPtr<Sprite> normal = Sprite::create(normalFile);
    if (!normal) {
        logDebug("MenuItem", "normal picture '%s' did not load", normalFile.c_str());
        return nullptr;
    }
    // A picture that is not wanted or does not load is null here, which initWithNormal accepts for
    // these two.
    RefPtr<Sprite> selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    RefPtr<Sprite> disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    auto item = makeRef<MenuItemImage>();
    if (!item->initWithNormal(normal.get(), selected.get(), disabled.get(), std::move(callback))) return nullptr;
    return item;
}

// --- MenuItemToggle ----------------------------------------------------------------

RefPtr<MenuItemToggle> MenuItemToggle::create(const std::vector<MenuItem*>& items, Callback callback) {
    auto toggle = makeRef<MenuItemToggle>();
    toggle->setCallback(std::move(callback));
    for (MenuItem* item : items) toggle->addSubItem(item);
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) {
        logDebug("MenuItem", "toggle: null sub-item ignored");
        return;
    }
    subItems_.emplace_back(item);
    // An entry takes on the toggle's enabled state, replacing its own.
    item->setEnabled(isEnabled());
    // selectedIndex_ starts at 0, so the first entry added is shown at once and later ones wait.
    if (subItems_.size() == 1) showSelectedItem();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    // With no entries, index 0 is already out of range and gives null.
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) {
        logDebug("MenuItem", "toggle: index %u out of range (%zu entries)", index, subItems_.size());
        return;
    }
    if (index == selectedIndex_ && shown_) return;
    selectedIndex_ = index;
    showSelectedItem();
}

// Swaps the toggle's child for the entry at selectedIndex_. shown_ is a plain pointer; the
// reference in subItems_ keeps it valid after it leaves the child list.
void MenuItemToggle::showSelectedItem() {
    MenuItem* next = getSelectedItem();
    if (shown_ == next) return;
    if (shown_) {
        // The outgoing entry is let go first, or it would still look pressed when its turn comes
        // again.
        if (selected_) shown_->unselected();
        // Removed without cleanup, since the entry stays in subItems_ and may be shown again.
        removeChild(shown_, false);
    }
    shown_ = next;
    if (!shown_) return;
    // The entry may have been placed by hand; it is centred in the toggle.
    if (shown_->getParent()) shown_->removeFromParent(false);
    Size s = shown_->getContentSize();
    // The toggle takes the entry's size: an 80 by 40 entry makes it 80 by 40 and is centred at
    // (40, 20).
    setContentSize(s);
    shown_->setAnchorPoint(Vec2(0.5f, 0.5f));
    shown_->setPosition(s.width * 0.5f, s.height * 0.5f);
    addChild(shown_);
    if (selected_) shown_->selected();
}

// The sub-items' own call-backs are not run; only the toggle's is.
void MenuItemToggle::activate() {
    // The base checks this too, but only after the index would have moved.
    if (!isEnabled()) return;
    // With three entries, index 2 goes to (2 + 1) % 3 = 0. A single entry stays at 0, and the
    // call-back still runs.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (shown_) shown_->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (shown_) shown_->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden entries are told as well, so whichever is shown next already matches the toggle.
    for (auto& item : subItems_) item->setEnabled(enabled);
}

}  // namespace engine
