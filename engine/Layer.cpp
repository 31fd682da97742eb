/*
 * Ties a layer's touch and back key input to its time in the running scene. The enabled flags hold
 * what the caller wants; registration with the director's dispatchers follows when the layer
 * enters and ends when it exits. Switching a flag on a running layer takes effect at once.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

Layer::Layer() {
    setContentSize(Director::getInstance()->getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    // The position now sets the lower left corner, while scaling and rotation still turn about the
    // centre.
    setIgnoreAnchorPointForPosition(true);
}

Layer::~Layer() {
    // Too late to tell the layer of the touches it held.
    if (touchRegistered_) Director::getInstance()->getTouchDispatcher().forgetDelegate(this);
    Director::getInstance()->getKeypadDispatcher().removeLayer(this);
}

void Layer::registerTouch() {
    if (touchRegistered_) return;
    // Priority and swallowing are handed over here only, so a later change waits for the next
    // registration.
    Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    touchRegistered_ = true;
}

void Layer::unregisterTouch() {
    if (!touchRegistered_) return;
    touchRegistered_ = false;  // before the layer hears its touches cancelled, which may register it again
    Director::getInstance()->getTouchDispatcher().removeDelegate(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Outside a running scene only the flag is stored, and onEnter acts on it.
    if (!isRunning()) return;
    if (enabled) registerTouch(); else unregisterTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    auto& keypad = Director::getInstance()->getKeypadDispatcher();
    if (enabled) keypad.addLayer(this); else keypad.removeLayer(this);
}

void Layer::onEnter() {
    // Before Node::onEnter, so this layer registers ahead of its children.
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher().addLayer(this);
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouch();
    Director::getInstance()->getKeypadDispatcher().removeLayer(this);
    Node::onExit();
}

LayerColor::LayerColor(Color4B color, float width, float height) {
    // Replaces the full window size that the Layer constructor has already set; its anchor
    // settings stay.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const Affine& world) {
    const Size size = getContentSize();
    const Color3B c = getColor();
    renderer.drawSolidRect(world, size, {c.r, c.g, c.b, getOpacity()});
}

}  // namespace engine
