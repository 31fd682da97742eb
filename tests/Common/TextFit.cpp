#include "Common/TextFit.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "Common/TextTable.h"

#include "engine/ClipNode.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

constexpr float kSlack = 1.0f;         // a point of rounding at the edges
constexpr float kOverlapSlack = 4.0f;  // a label's box holds its glyphs' side bearings too
constexpr Rect kScreen{0.0f, 0.0f, 960.0f, 640.0f};

struct Placed {
    const Node* node;
    Rect box;
};

bool contains(const Rect& outer, Vec2 point) {
    return point.x >= outer.x && point.x <= outer.x + outer.width && point.y >= outer.y &&
           point.y <= outer.y + outer.height;
}

Vec2 middleOf(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Boards, buttons and popups are whole pictures (img/...); the frames of the atlases are men,
// effects and the battle display, which no text is written on.
bool isBoard(const Node& node) {
    return dynamic_cast<const Sprite*>(&node) && node.getOpacity() > 0 && node.describeImage().rfind("img/", 0) == 0;
}

// Visible labels with text and visible pictures, in the order they are drawn; a label's opacity
// may be 0 for now (it fades in). A label with its middle outside its clipping rectangle is a
// neighbouring page of a list, not on the screen.
void collect(const Node& node, std::vector<Placed>& drawn, Rect clip = kScreen) {
    if (!node.isVisible()) return;
    if (const auto* clipper = dynamic_cast<const ClipNode*>(&node)) clip = clipper->getClippingRect();
    std::vector<const Node*> children(node.getChildren().begin(), node.getChildren().end());
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return a->getZOrder() < b->getZOrder(); });
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collect(*children[i], drawn, clip);
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        const Rect box = node.getWorldBoundingBox();
        if (!label->getString().empty() && contains(clip, middleOf(box))) drawn.push_back({&node, box});
    } else if (isBoard(node)) {
        drawn.push_back({&node, node.getWorldBoundingBox()});
    }
    for (; i < children.size(); ++i) collect(*children[i], drawn, clip);
}

const Label* labelOf(const Placed& placed) { return dynamic_cast<const Label*>(placed.node); }


bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x + kOverlapSlack < b.x + b.width && b.x + kOverlapSlack < a.x + a.width &&
           a.y + kOverlapSlack < b.y + b.height && b.y + kOverlapSlack < a.y + a.height;
}

std::string describe(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
    return text;
}

}  // namespace

std::vector<std::string> textsPastTheirPictures(const Node& screen) {
    std::vector<Placed> drawn;
    collect(screen, drawn);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Label* label = labelOf(drawn[i]);
        if (!label) continue;
        const Rect& box = drawn[i].box;
        const Vec2 middle = middleOf(box);
        // What it is written on: the picture drawn last before it under its middle.
        const Placed* board = nullptr;
        for (std::size_t j = i; j-- > 0;) {
            if (!labelOf(drawn[j]) && contains(drawn[j].box, middle)) {
                board = &drawn[j];
                break;
            }
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (labelOf(drawn[j]) && overlap(box, drawn[j].box)) {
                out.push_back("'" + label->getString() + "' " + describe(box) + " runs into '" +
                              labelOf(drawn[j])->getString() + "' " + describe(drawn[j].box));
            }
        }
        const Rect room = board ? board->box : kScreen;
        if (inside(box, room) && inside(box, kScreen)) continue;
        const std::string on = board ? board->node->describeImage() : std::string("the screen");
        out.push_back("'" + label->getString() + "' " + describe(box) + " runs past " + on + " " + describe(room));
    }
    return out;
}

std::vector<std::string> textsShown(const Node& screen) {
    std::vector<Placed> drawn;
    collect(screen, drawn);
    std::vector<std::string> out;
    for (const Placed& placed : drawn) {
        if (const Label* label = labelOf(placed)) out.push_back(label->getString());
    }
    return out;
}

bool holdsHangul(const std::string& text) {
    // Hangul syllables (U+AC00..U+D7A3) and compatibility letters (U+3131..U+318E): three bytes each.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if ((b0 & 0xF0u) != 0xE0u) continue;
        const unsigned code = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                              (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        if ((code >= 0xAC00 && code <= 0xD7A3) || (code >= 0x3131 && code <= 0x318E)) return true;
    }
    return false;
}

void expectTextsFit(const Node* screen, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_NE(screen, nullptr);
    for (const std::string& overflow : textsPastTheirPictures(*screen)) ADD_FAILURE() << overflow;
    if (TextTable::getInstance().getLanguage() != Language::English) return;
    for (const std::string& text : textsShown(*screen)) EXPECT_FALSE(holdsHangul(text)) << "'" << text << "' is Korean";
}
