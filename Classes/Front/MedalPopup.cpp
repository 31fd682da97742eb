#include "Front/MedalPopup.h"

#include "Data/Data.h"
#include "engine/Log.h"

MedalPopup::MedalPopup() : ChoicePopup("메달이 부족합니다.\n구매하러 가시겠습니까?", {480.0f, 355.0f}, engine::Color3B::white()) {}

void MedalPopup::start(int owner) {
    ownerCode = owner;
    open();
}

// The shop panel (owner 3) and the purchase dialog (owner 7) take the back key again here once
// the shop screens are built.
void MedalPopup::no() {
    hide();
    engine::log("medal popup: no back key to hand to owner %d yet; the shop screens are not built", ownerCode);
}

// With the shop screens: owner 7 switches the purchase dialog to its medal page and back;
// owner 3 pushes the shop scene over the map's capture (dimmed by 165) on that page.
void MedalPopup::yes() {
    hide();
    Data::getInstance()->playEffect("snd/change_scene.ogg");
    engine::log("medal popup: the shop's medal page is not built yet (owner %d)", ownerCode);
}
