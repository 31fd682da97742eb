#pragma once
// The prologue's page list reports every page turn to the prologue layer of the running scene.
#include "Common/ListItemClickListener.h"

class PrologueItemListener : public ListItemClickListener {
public:
    static PrologueItemListener& shared();
    void onClick(int index, ListItem* item) override;
    void onPaging() override;
};
