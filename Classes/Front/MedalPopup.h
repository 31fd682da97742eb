#pragma once
// "Not enough medals, go and buy some?", opened by the map's shop panel (owner 3) and by the shop
// scene's purchase dialog (owner 7); yes goes to the medal page of the purchase dialog.
#include "Front/MenuPopup.h"

class MedalPopup : public ChoicePopup {
public:
    static MedalPopup* create() { return engine::make<MedalPopup>(); }
    MedalPopup();

    void start(int owner);
    void no() override;
    void yes() override;

    int ownerCode = 0;
};
