#pragma once
// What a list view reports: a tap on one of its items, and every page turn of a paged grid.
// The list does not own its listener.
class ListItem;

class ListItemClickListener {
public:
    virtual ~ListItemClickListener() = default;
    virtual void onClick(int index, ListItem* item) = 0;
    virtual void onPaging() = 0;
};
