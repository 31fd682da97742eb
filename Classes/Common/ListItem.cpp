/*
 * Works out a cell's box without its scale, in the coordinates of its parent.
 */
#include "Common/ListItem.h"

engine::Rect ListItem::rect() const {
    const engine::Size size = getContentSize();
    const engine::Vec2 anchor = getAnchorPoint();
    return {getPositionX() - anchor.x * size.width, getPositionY() - anchor.y * size.height, size.width,
            size.height};
}
