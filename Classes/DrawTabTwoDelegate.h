// How the palette strip talks to its owner, the colouring scene. The strip
// does not own its delegate; the owner clears it before the strip goes.
#pragma once

class DrawTabTwoDelegate {
public:
    virtual ~DrawTabTwoDelegate() = default;
    // Collapses or expands the bars; byTouch when the handle was touched.
    virtual void tabShowHide(bool byTouch) = 0;
    // Applies a choice: paint mode, pattern source, remembered item.
    virtual void selectThumb(int tool, int item) = 0;
    // Restarts the collapse timer.
    virtual void extendTimer() = 0;
    // A sticker is pulled out of the strip.
    virtual void setDragSticker(int item) = 0;
    // A touch began on a sticker.
    virtual void setDragStickerStart(int item) = 0;
    // The remembered item of tool toolIndex + 1.
    virtual int getSelectIndex(int toolIndex) = 0;
    // True while the celebration is shown.
    virtual bool isShowDoneAni() = 0;
    // True while the canvas follows every touch, the strip's too: a sticker
    // on its way out of the strip onto the page.
    virtual bool followsStripTouches() = 0;
};
