/*
 * Gives the menu popups a shared open and hide cycle, and builds the two-button kind on top of it.
 * A subclass adds its pictures and texts while it is constructed and calls open() later.
 * ChoicePopup then turns touches into no(), yes() or otherTouched(), and the back key into no().
 */
#include "Front/MenuPopup.h"

#include "Common/CommonUtil.h"
#include "Data/Data.h"

using namespace engine;

MenuPopup::MenuPopup() {
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(false);
    setKeypadEnabled(false);
    setVisible(false);
}

void MenuPopup::open() {
    setVisible(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // Scaled to nothing before the animation starts, so the popup does not appear at full size
    // first.
    setScale(0.0f);
    CommonUtil::commonEnterAni(this);
}

// Takes effect at once, without a closing animation, so isOpen() is false as soon as it returns.
void MenuPopup::hide() {
    setVisible(false);
    setTouchEnabled(false);
    setKeypadEnabled(false);
}

Sprite* MenuPopup::addPicture(const char* file, Vec2 position, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(position);
    addChild(sprite, z);
    return sprite;
}

Label* MenuPopup::addText(const std::string& text, float size, Vec2 position, Color3B color, int z) {
    Label* label = Label::create(text, kFont, size);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(position);
    label->setColor(color);
    addChild(label, z);
    return label;
}

void MenuPopup::click() { Data::getInstance()->playEffect(kClick); }

ChoicePopup::ChoicePopup(const std::string& text, Vec2 messagePosition, Color3B messageColor) {
    board = addPicture("img/blackboard.png", {480.0f, 320.0f}, 0);
    noButton = addPicture("img/button_01.png", {460.0f, 190.0f}, 2);
    noLabel = addText("No", 40.0f, {460.0f, 185.0f}, kButtonTextColor, 2);
    yesButton = addPicture("img/button_01.png", {640.0f, 190.0f}, 2);
    yesLabel = addText("Yes", 40.0f, {640.0f, 185.0f}, kButtonTextColor, 2);
    message = addText(text, 35.0f, messagePosition, messageColor, 1);
}

bool ChoicePopup::touchBegan(Touch* touch) {
    const Vec2 point = touch->getLocation();
    if (CommonUtil::isTouchInside(noButton, point)) {
        click();
        no();
    } else if (CommonUtil::isTouchInside(yesButton, point)) {
        click();
        yes();
    } else {
        otherTouched(point);
    }
    // Touches beside the buttons are claimed too, which keeps them from the layers beneath.
    return true;
}
