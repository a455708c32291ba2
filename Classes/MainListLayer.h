// The page list of the main menu scene. In "main" mode only its top strip
// shows, at the bottom of the menu (ground, turning wheel, two crayon
// characters, the version label); in "list" mode it has slid up, the strip
// sits at the top and a table of tilted thumbnail frames fills the screen,
// with a home button. The owner decides when to switch modes, when the
// table is built and what a chosen page opens; the list talks to it only
// through MainListLayerDelegate.
//
// Every thumbnail of a category is loaded into the texture cache before the
// table is built, so scrolling never decodes a picture; cells are reused
// through the table's queue and only swap their pictures' textures.
#pragma once

#include <string>
#include <vector>

#include "MainListLayerDelegate.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"

class MainListLayer : public engine::Layer,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate,
                      public engine::TimelineDelegate {
public:
    enum Tag { kTagCrayonArea = 1, kTagHomeButton = 2, kTagPicture = 0, kTagFooter = 999 };
    static constexpr float kContainerMainY = 323.f;

    static engine::RefPtr<MainListLayer> create();

    MainListLayer();
    ~MainListLayer() override;
    bool init() override;

    void setDelegate(MainListLayerDelegate* delegate) { delegate_ = delegate; }
    MainListLayerDelegate* getDelegate() const { return delegate_; }

    // Section index and its page count.
    void setSectionIndex(int section);
    int getSectionIndex() const { return sectionIndex_; }
    int getPageCount() const { return pageCount_; }
    static int pageCountFor(int section);
    // load && !animate: build the table now (no fade); load && animate:
    // preload every thumbnail, then tell the delegate; !load: hide the home
    // button.
    void readyThumbList(bool load, bool animate);
    void createThumbList();
    void hideThumbList();
    // Reloads the table keeping its scroll offset (the configuration changed).
    void refreshThumbList();
    // "main" or "list"; animated moves take 1.0 s.
    void moveLayer(const std::string& mode, bool animated);
    const std::string& getMode() const { return mode_; }
    void setTouchable(bool on);
    bool isTouchable() const { return touchable_; }
    virtual void onClickHomeBtn();

    // The picture a page's frame shows: the saved thumbnail when the page
    // was coloured, the Korean stock picture (section 1 only), else the
    // stock picture.
    static std::string thumbnailFor(int section, int page);
    // 4 columns when width / height is at least 0.75, else 3.
    static int columnsFor(float width, float height);

    // --- what the screen shows (null while it does not exist)
    engine::TableView* getTable() const { return table_.get(); }
    engine::Node* getContainer() const { return container_.get(); }
    engine::MenuItem* getHomeButton() const { return homeButton_.get(); }
    engine::MenuItem* getCrayonArea() const { return crayonArea_.get(); }
    engine::Sprite* getWheel() const { return wheel_.get(); }
    engine::Label* getVersionLabel() const { return versionLabel_.get(); }
    engine::Node* getCrayon(int which) const { return which == 1 ? crayon1_.get() : crayon2_.get(); }
    engine::Node* getEffectNode() const { return effect_.get(); }
    engine::Sprite* getSelectionCopy() const { return selectionCopy_.get(); }
    int getColumns() const { return columns_; }
    int getPendingFades() const { return pendingFades_; }
    bool isFading() const { return fading_; }
    int getLoadedCount() const { return loadedCount_; }
    float getDesignHeight() const { return designHeight_; }

    // --- table data source and delegate
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void completedAnimationSequenceNamed(const char* name) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch*) override {}

protected:
    engine::Sprite* makeListThumb(int page, engine::Sprite* frame);
    void readyThumbCallback(unsigned generation);
    void aniFinishedHandler();
    void showCrayonAnimation(bool withSound);
    void setCrayonAniButton() { crayonReady_ = true; }
    void rotateBigWheel(float dt);
    void homeBtnShowHandler();
    void removeSelectThumb();
    void uiHandler(engine::Ref* sender);

private:
    engine::RefPtr<engine::Sprite> newFrame(float rotation) const;
    float columnScale() const { return columns_ == 3 ? 1.15f : 0.9f; }
    void fadeInFrame(engine::Sprite* frame, engine::Sprite* picture);

    MainListLayerDelegate* delegate_ = nullptr;
    bool crayonReady_ = true;
    bool touchable_ = false;
    int columns_ = 3;
    int loadedCount_ = 0;
    // Preloads of an earlier opening must not count for this one.
    unsigned preloadGeneration_ = 0;
    // The category's thumbnails, held while its list may show, so that
    // dropping unused textures never drops one not yet on screen.
    std::vector<engine::RefPtr<engine::Texture2D>> thumbnails_;
    engine::RefPtr<engine::Node> container_;
    engine::RefPtr<engine::TableView> table_;
    engine::RefPtr<engine::MenuItemSprite> homeButton_;
    engine::RefPtr<engine::MenuItemSprite> crayonArea_;
    engine::RefPtr<engine::Sprite> strip_;
    engine::RefPtr<engine::Sprite> wheel_;
    engine::RefPtr<engine::Node> effect_;
    engine::RefPtr<engine::Node> crayon1_;
    engine::RefPtr<engine::Node> crayon2_;
    engine::RefPtr<engine::Label> versionLabel_;
    float scale_ = 1.f;
    float designWidth_ = 1536.f;
    float designHeight_ = 2048.f;
    bool fading_ = false;
    bool animateEntry_ = false;
    engine::Vec2 touchStart_;
    // The table reports a tapped cell only for a touch this layer saw begin.
    bool touchStartSeen_ = false;
    int sectionIndex_ = 0;
    int pageCount_ = 0;
    int selectedIndex_ = -1;
    int pendingFades_ = 0;
    engine::RefPtr<engine::Sprite> selectionCopy_;
    std::string mode_ = "main";
};
