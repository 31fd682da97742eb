#pragma once
// "Not enough medals, go and buy some?", opened by the map's shop panel and by the shop scene's
// purchase dialog; yes goes to the medal page of the purchase dialog.
#include "Front/MenuPopup.h"
#include "Front/PopupOwner.h"

class MedalPopup : public ChoicePopup {
public:
    static MedalPopup* create() { return engine::make<MedalPopup>(); }
    MedalPopup();

    void start(PopupOwner owner);
    void no() override;
    void yes() override;

    PopupOwner ownerCode = PopupOwner::None;
};
