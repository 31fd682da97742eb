#pragma once
// A scrolling container that lays its items out in cells, follows the finger, snaps to rest with
// an eased glide, draws clipped to a fixed screen rectangle, and reports taps and page turns.
//
// Layouts: a horizontal list, a vertical list, a paged grid (pages side by side, one clip width
// apart, one page turned per drag), and a vertical list whose rows are pulled sideways and spring
// back. The list sees touches before every other handler and never swallows them.
#include <climits>

#include "engine/Layer.h"
#include "engine/Types.h"

class ListItem;
class ListItemClickListener;

class ListView : public engine::Layer {
public:
    enum Mode { kHorizontal = 0, kVertical = 1, kPagedGrid = 2, kVerticalSideways = 3 };

    static constexpr int kTouchPriority = INT_MIN + 9999;
    // A finger that moved less than this is a tap, not a drag.
    static constexpr float kDragThreshold = 5.0f;
    static constexpr float kFitSeconds = 0.66f;

    ListView(int mode, float columns, float rows, engine::Rect viewRect, engine::Rect clipRect);
    ListView(int mode, float columns, float rows, engine::Rect rect) : ListView(mode, columns, rows, rect, rect) {}

    // Takes the item into the list, sizes it to one cell and lays it out; returns its index.
    int addChild(ListItem* item, bool unused = false);
    using engine::Node::addChild;

    ListItem* getChild(int index) const;
    int getChildCount() const { return static_cast<int>(getChildren().size()); }
    ListItem* getSelectedChild() const { return selectedChild_; }
    int getCrtPage() const { return crtPage_; }
    int getMaxPage() const;
    float getMinPos() const { return minPos_; }
    float getMaxPos() const { return maxPos_; }
    float getCellWidth() const { return cellWidth_; }
    float getCellHeight() const { return cellHeight_; }
    int getMode() const { return mode_; }
    const engine::Rect& getViewRect() const { return viewRect_; }
    const engine::Rect& getClipRect() const { return clipRect_; }

    void leftPaging();
    void rightPaging();
    void doFitPos(float pos) { doFitPos(pos, kFitSeconds); }
    void doFitPos(float pos, float duration);

    ListItem* itemForTouch(engine::Touch* touch) const;
    ListItem* itemForTouch(engine::Vec2 listPoint) const;
    void selectChild(int index);
    void clear();
    void removeItem(ListItem* item, bool cleanup);
    void stairAni(int unused) { stairAni(unused, kFitSeconds); }
    void stairAni(int unused, float duration);

    virtual void onItemClick(int /*index*/, ListItem* /*item*/) {}
    virtual void destroy() { release(); }
    virtual void keep() { retain(); }
    virtual void registerItemClickListener(ListItemClickListener* listener) { listener_ = listener; }
    virtual void unregisterItemClickListener() { listener_ = nullptr; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    void visit(engine::Renderer& renderer, const engine::Affine& parentTransform) override;

private:
    int itemsPerPage() const { return columns_ * rows_; }
    float touchAxis(engine::Vec2 point) const { return mode_ == kVertical ? point.y : point.x; }
    float axisPosition() const { return mode_ == kVertical ? getPositionY() : getPositionX(); }
    void setAxisPosition(float pos);
    bool isShownOnScreen() const;
    bool pagedDragBlocked() const;
    // The list's x where a page of the paged grid lies in the clip rect.
    float pagePosition(int page) const { return -(clipRect_.width * static_cast<float>(page)); }
    void layoutItem(ListItem* item, int index);
    void resetTouchState();
    void settlePagedGrid(float pos, float drag);
    void settleHorizontal(float pos, float drag, long long heldMs);
    void settleVertical(float pos, float drag, long long heldMs);

    ListItem* selectedChild_ = nullptr;
    bool touching_ = false;
    float touchStart_ = 0.0f;
    float touchCurrent_ = 0.0f;
    float startPosition_ = 0.0f;
    float minPos_ = 0.0f;
    float maxPos_ = 0.0f;
    int mode_;
    int crtPage_ = 0;
    int columns_;
    int rows_;
    float cellWidth_;
    float cellHeight_;
    engine::Rect viewRect_;
    engine::Rect clipRect_;
    long long touchTimeMs_ = 0;
    ListItemClickListener* listener_ = nullptr;
};
