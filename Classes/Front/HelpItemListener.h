#pragma once
// The help pages report every page turn to the help popups of the title and pause screens.
#include "Common/ListItemClickListener.h"

class HelpItemListener : public ListItemClickListener {
public:
    static HelpItemListener& shared();
    void onClick(int index, ListItem* item) override;
    void onPaging() override;
};
