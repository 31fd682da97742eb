#include "Front/CreditPopup.h"

#include "Common/TextTable.h"
#include "Front/MenuLayer.h"

using namespace engine;

namespace {
// Under the picture's three badges: the game, its sound, its code.
constexpr const char* kCaptions[3] = {"front.creditGame", "front.creditSound", "front.creditCode"};
constexpr Vec2 kCaptionPositions[3] = {{170.0f, 95.0f}, {475.0f, 95.0f}, {780.0f, 95.0f}};
}  // namespace

CreditPopup::CreditPopup() {
    creditPicture = addPicture("img/credit.png", {480.0f, 320.0f}, 0);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        captions[i] = addText(TextTable::get(kCaptions[i]), 20.0f, kCaptionPositions[i], Color3B::white(), 0);
        // A caption longer than its board is drawn smaller, not past the board's rounded ends.
        const float width = captions[i]->getContentSize().width;
        if (width > kCaptionWidth) captions[i]->setScale(kCaptionWidth / width);
    }
}

bool CreditPopup::touchBegan(Touch*) {
    click();
    close();
    return true;
}

void CreditPopup::close() {
    hide();
    if (MenuLayer::hasInstance()) MenuLayer::getInstance()->setKeypadEnabled(true);
}
