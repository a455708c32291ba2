// What the page list asks of its owner (the main menu): go back to the
// menu, open a popup, hear that every thumbnail is loaded, take the chosen
// page, and say whether a popup covers the screen.
#pragma once

#include <string>

class MainListLayerDelegate {
public:
    virtual ~MainListLayerDelegate() = default;
    // The list passes 0.
    virtual void backToHome(int from) = 0;
    // For the owner's own use; the list never calls it. Returns the kind
    // opened, 0 when none.
    virtual int showPopup(int kind, std::string purpose) = 0;
    // Every thumbnail of the category is in the texture cache. The list passes 0.
    virtual void readyThumblist(int from) = 0;
    virtual void selectThumbList(int section, int page) = 0;
    // While true the list ignores its buttons and its crayon area.
    virtual bool isShowPopup() = 0;
};
