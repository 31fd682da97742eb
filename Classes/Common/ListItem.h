#pragma once
// One cell of a list view; the list sets its content size to the cell. Subclasses add what they show.
#include "engine/Node.h"

class ListItem : public engine::Node {
public:
    void selected() { selected_ = true; }
    void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    // The item's box in the list: position minus anchor times size, and size.
    engine::Rect rect() const;

private:
    bool selected_ = false;
};
