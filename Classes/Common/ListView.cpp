/*
 * Lays out child items in cells and scrolls them by moving the list node itself behind a fixed
 * clip rectangle. layoutItem places an item and sets the far end of the scroll range, maxPos_. A
 * touch then records its start, drags the list, and on release reports a click or settles by mode
 * with a glide through doFitPos. touching_ guards that sequence, so a second finger is refused and
 * a move or end without a begin does nothing.
 */
#include "Common/ListView.h"

#include <algorithm>
#include <cmath>

#include "Common/CommonUtil.h"
#include "Common/ListItem.h"
#include "Common/ListItemClickListener.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Renderer.h"

using namespace engine;

namespace {

// Cuts 2.9 to 2 and lifts 0 to 1, so the divisions by columns and rows cannot be by zero.
int atLeastOne(float count) { return std::max(1, static_cast<int>(count)); }

long long nowMs() { return Director::getInstance()->getGameClock().milliseconds(); }

}  // namespace

ListView::ListView(int mode, float columns, float rows, Rect viewRect, Rect clipRect)
    : mode_(mode),
      columns_(atLeastOne(columns)),
      rows_(atLeastOne(rows)),
      cellWidth_(viewRect.width / static_cast<float>(atLeastOne(columns))),
      cellHeight_(viewRect.height / static_cast<float>(atLeastOne(rows))),
      viewRect_(viewRect),
      clipRect_(clipRect) {
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
}

int ListView::addChild(ListItem* item, bool) {
    // A null item adds nothing and returns the last index, which is -1 for an empty list.
    if (!item) return getChildCount() - 1;
    Node::addChild(item);
    const int index = getChildCount() - 1;
    layoutItem(item, index);
    return index;
}

ListItem* ListView::getChild(int index) const {
    if (index < 0 || index >= getChildCount()) return nullptr;
    // The cast needs every child to be a ListItem, so nothing else may be added to this node.
    return static_cast<ListItem*>(getChildren()[static_cast<std::size_t>(index)]);
}

// Must count pages as layoutItem does for maxPos_: 12 items at 6 a page give 2.
int ListView::getMaxPage() const { return getChildCount() / itemsPerPage(); }

// Places item `index` in its cell and widens the scroll range to cover every item so far.
void ListView::layoutItem(ListItem* item, int index) {
    item->setContentSize({cellWidth_, cellHeight_});
    const Rect& v = viewRect_;
    // The range is set from this index alone, so items must be laid out in rising order and the
    // last one decides.
    const int count = index + 1;
    switch (mode_) {
        case kPagedGrid: {
            // With 3 columns, 2 rows and 6 items a page, index 7 goes to page 1, column 1, row 0.
            // The last term of x makes pages lie one clip width apart, the same step maxPos_ uses.
            const int page = index / itemsPerPage();
            const int column = index % columns_;
            const int row = (index / columns_) % rows_;
            item->setPosition(v.x + static_cast<float>(page * columns_ + column) * cellWidth_ +
                                  static_cast<float>(page) * (clipRect_.width - v.width),
                              v.y + v.height - static_cast<float>(row + 1) * cellHeight_);
            const int pages = count / itemsPerPage();
            maxPos_ = pages == 0 ? 0.0f : -(clipRect_.width * static_cast<float>(pages - 1));
            break;
        }
        case kHorizontal: {
            // Fills one column before starting the next: with 2 rows, index 5 lands in column 2,
            // row 1.
            const int column = index / rows_;
            const int row = index % rows_;
            item->setPosition(v.x + static_cast<float>(column) * cellWidth_,
                              v.y + v.height - static_cast<float>(row + 1) * cellHeight_);
            // Rounds up to whole columns: 5 items in 2 rows need 3, so cells 100 wide in a view of
            // 250 give a maxPos_ of -50.
            const float width = cellWidth_ * static_cast<float>((count + rows_ - 1) / rows_);
            maxPos_ = width > v.width ? v.width - width : 0.0f;
            break;
        }
        default: {
            const int row = index / columns_;
            const int column = index % columns_;
            item->setPosition(v.x + static_cast<float>(column) * cellWidth_,
                              v.y + v.height - static_cast<float>(row + 1) * cellHeight_);
            const float height = cellHeight_ * static_cast<float>((count + columns_ - 1) / columns_);
            // Positive here, because the list moves up to show later rows: 150 of content in a
            // view of 100 gives 50.
            maxPos_ = height > v.height ? height - v.height : 0.0f;
            break;
        }
    }
}

void ListView::setAxisPosition(float pos) {
    if (mode_ == kVertical) setPosition(getPositionX(), pos); else setPosition(pos, getPositionY());
}

void ListView::doFitPos(float pos, float duration) {
    // A glide still running would pull against the new one.
    stopAllActions();
    const Vec2 target = mode_ == kVertical || mode_ == kVerticalSideways ? Vec2{0.0f, pos} : Vec2{pos, 0.0f};
    runAction(EaseExponentialOut::create(MoveTo::create(duration, target)));
}

void ListView::rightPaging() {
    if (mode_ != kPagedGrid) return;
    // The inner max covers a list without a full page, where the last index would be -1.
    crtPage_ = std::min(crtPage_ + 1, std::max(0, getMaxPage() - 1));
    const float target = std::max(pagePosition(crtPage_), maxPos_);
    // Called after crtPage_ is updated but before the glide, and also when the page was already
    // the last.
    if (listener_) listener_->onPaging();
    doFitPos(target);
}

void ListView::leftPaging() {
    if (mode_ != kPagedGrid) return;
    crtPage_ = std::max(crtPage_ - 1, 0);
    const float target = std::min(pagePosition(crtPage_), minPos_);
    if (listener_) listener_->onPaging();
    doFitPos(target);
}

ListItem* ListView::itemForTouch(Touch* touch) const {
    // Converting to the list's own space takes the scroll offset into account.
    return touch ? itemForTouch(convertToNodeSpace(touch->getLocation())) : nullptr;
}

ListItem* ListView::itemForTouch(Vec2 listPoint) const {
    for (Node* child : getChildren()) {
        if (child->getBoundingBox().containsPoint(listPoint)) return static_cast<ListItem*>(child);
    }
    return nullptr;
}

void ListView::selectChild(int index) {
    ListItem* item = getChild(index);
    if (!item || item == selectedChild_) return;
    item->selected();
    if (selectedChild_) selectedChild_->unselected();
    selectedChild_ = item;
    // Treats index as a row number, as in a one-column list: index 9 with cells of 50 ends at 500,
    // so a view of 300 scrolls by 200.
    const float bottom = static_cast<float>(index + 1) * cellHeight_;
    if (bottom > viewRect_.height) doFitPos(bottom - viewRect_.height);
}

void ListView::resetTouchState() {
    // The item may be leaving the list, so the pointer must not outlast it.
    selectedChild_ = nullptr;
    touching_ = false;
    touchStart_ = touchCurrent_ = startPosition_ = 0.0f;
    minPos_ = maxPos_ = 0.0f;
}

void ListView::clear() {
    removeAllChildren(false);
    resetTouchState();
    setPosition(0.0f, 0.0f);
}

// Every remaining item is laid out again by the list's own rule, which also rebuilds the range.
void ListView::removeItem(ListItem* item, bool cleanup) {
    if (!item || item->getParent() != this) return;
    removeChild(item, cleanup);
    // Has to come before the loop: it zeroes maxPos_, which the loop then builds up again.
    resetTouchState();
    for (int i = 0; i < getChildCount(); ++i) layoutItem(getChild(i), i);
}

void ListView::stairAni(int, float duration) {
    if (mode_ == kHorizontal) {
        setPosition(getPositionX(), maxPos_ + clipRect_.height);
        doFitPos(minPos_, duration);
    } else if (mode_ == kPagedGrid) {
        doFitPos(getPositionY() - cellHeight_, duration);
    }
}

bool ListView::isShownOnScreen() const {
    // A node's own flag says nothing about its parents, so the whole chain is checked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool ListView::touchBegan(Touch* touch) {
    const Vec2 point = touch->getLocation();
    if (!CommonUtil::isTouchInside(viewRect_, point) || !isShownOnScreen() || touching_ || getChildCount() == 0) {
        return false;
    }
    // A free list stops a glide where it is; a paged grid always finishes turning its page.
    if (mode_ == kHorizontal || mode_ == kVertical) stopAllActions();
    touching_ = true;
    startPosition_ = axisPosition();
    touchStart_ = touchCurrent_ = touchAxis(point);
    if (selectedChild_) selectedChild_->unselected();
    selectedChild_ = itemForTouch(touch);
    if (selectedChild_) selectedChild_->selected();
    touchTimeMs_ = nowMs();
    return true;
}

// A paged grid does not follow a finger pulling past its first or last page.
bool ListView::pagedDragBlocked() const {
    const bool towardsNext = touchStart_ > touchCurrent_;
    return (towardsNext && crtPage_ >= getMaxPage() - 1) || (!towardsNext && crtPage_ < 1);
}

void ListView::touchMoved(Touch* touch) {
    if (!touching_) return;
    // Stored before the paging check, because touchEnded measures the drag from it.
    touchCurrent_ = touchAxis(touch->getLocation());
    if (mode_ == kPagedGrid && pagedDragBlocked()) return;
    // Measured from the start of the touch each time, so rounding errors of single moves do not
    // add up.
    setAxisPosition(startPosition_ + (touchCurrent_ - touchStart_));
}

void ListView::touchEnded(Touch*) {
    if (!touching_) return;
    touching_ = false;
    const float drag = std::fabs(touchStart_ - touchCurrent_);
    if (selectedChild_ && drag < kDragThreshold && listener_) {
        const auto& children = getChildren();
        const auto found = std::find(children.begin(), children.end(), selectedChild_);
        // The listener must not destroy the list here, as the code below still reads its members.
        listener_->onClick(static_cast<int>(found - children.begin()), selectedChild_);
    }
    const float pos = axisPosition();
    // With no range there is nothing to scroll, so a shifted list just returns to 0.
    if (std::fabs(minPos_ - maxPos_) < kDragThreshold) {
        if (std::fabs(pos) >= kDragThreshold) doFitPos(0.0f);
        return;
    }
    const long long heldMs = nowMs() - touchTimeMs_;
    switch (mode_) {
        case kPagedGrid: settlePagedGrid(pos, drag); break;
        case kHorizontal: settleHorizontal(pos, drag, heldMs); break;
        case kVertical: settleVertical(pos, drag, heldMs); break;
        default: break;
    }
}

// A drag taken away (the list switched off under the finger) turns nothing: the list glides back to
// its page, or into its range, so it is not left half-scrolled for the next opening.
void ListView::touchCancelled(Touch*) {
    if (!touching_) return;
    touching_ = false;
    const float pos = axisPosition();
    // maxPos_ is zero or below in a horizontal list, and std::clamp needs the lower bound first,
    // hence the min and max.
    const float rest = mode_ == kPagedGrid
                           ? std::max(pagePosition(crtPage_), maxPos_)
                           : std::clamp(pos, std::min(minPos_, maxPos_), std::max(minPos_, maxPos_));
    if (rest != pos) doFitPos(rest);
}

// However far the finger went, a drag turns exactly one page; the paging keeps the target inside
// the range, so a long swipe past the first or last page still leaves the page count right.
void ListView::settlePagedGrid(float pos, float drag) {
    if (drag >= kDragThreshold) {
        if (touchStart_ > touchCurrent_) rightPaging(); else leftPaging();
    } else if (pos > minPos_) {
        doFitPos(minPos_);
    } else if (pos < maxPos_) {
        doFitPos(maxPos_);
    }
}

void ListView::settleHorizontal(float pos, float drag, long long heldMs) {
    // The range runs from maxPos_ up to minPos_, so a position above minPos_ is past the start.
    if (pos > minPos_) {
        doFitPos(minPos_);
        return;
    }
    if (pos < maxPos_) {
        doFitPos(maxPos_);
        return;
    }
    if (drag < kDragThreshold) return;
    const float k = cellWidth_;
    float extra = 0.0f;
    // A flick under 200 ms that is longer than a cell glides on by three times the drag: 150 gives
    // 450. Other drags under 600 ms add a fifth of a cell, and slower ones add nothing.
    if (heldMs <= 199 && drag > k) {
        extra = drag / k * 3.0f * k;
    } else if (heldMs <= 599) {
        extra = static_cast<float>(static_cast<int>(k) / 5);
    }
    const float target = touchStart_ > touchCurrent_ ? std::max(pos - extra, maxPos_) : std::min(pos + extra, minPos_);
    doFitPos(target);
}

void ListView::settleVertical(float pos, float drag, long long heldMs) {
    // The signs are the reverse of settleHorizontal, since maxPos_ is zero or above here.
    if (pos < minPos_) {
        doFitPos(minPos_);
        return;
    }
    if (pos > maxPos_) {
        doFitPos(maxPos_);
        return;
    }
    if (drag < kDragThreshold) return;
    constexpr float k = 110.0f;
    float extra = 0.0f;
    // A drag of 220 adds 1100 if released within 199 ms and 330 within 299 ms. Shorter or slower
    // drags add 22 up to 599 ms, and nothing after that.
    if (heldMs <= 199 && drag > k) {
        extra = drag / k * 5.0f * k;
    } else if (heldMs <= 299 && drag > k) {
        extra = drag / k * 1.5f * k;
    } else if (heldMs <= 599) {
        extra = 22.0f;
    }
    const float target = touchStart_ > touchCurrent_ ? std::max(pos - extra, minPos_) : std::min(pos + extra, maxPos_);
    doFitPos(target);
}

// Children with negative z and the list itself draw unclipped; the rest inside the clip rect,
// which stays fixed on the screen while the items slide under it.
void ListView::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!isVisible()) return;
    const Affine world = parentTransform * getNodeToParentTransform();
    // Sorting puts negative z first, which lets the first loop stop at the first child to be
    // clipped.
    sortChildren();
    const auto& children = getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) children[i]->visit(renderer, world);
    draw(renderer, world);
    renderer.pushScissor(clipRect_);
    for (; i < children.size(); ++i) children[i]->visit(renderer, world);
    renderer.popScissor();
}
