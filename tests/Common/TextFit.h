#pragma once
// Whether every text of a screen stays on what it is written on: each label's box on the screen
// must lie inside the picture drawn last under its middle (its board, button or popup), or inside
// the 960x640 screen when it stands on none, and clear of every other label.
#include <string>
#include <vector>

namespace engine {
class Node;
}

// One line per label that runs past its picture or into another label, with the boxes.
std::vector<std::string> textsPastTheirPictures(const engine::Node& screen);
// The texts the labels of the screen show, for checking a screen holds no Korean.
std::vector<std::string> textsShown(const engine::Node& screen);
// Whether text holds a Hangul syllable or letter.
bool holdsHangul(const std::string& text);
// A test failure for each text of the screen past its picture and, while the game speaks English,
// for each Korean one; `where` names the screen in the failures.
void expectTextsFit(const engine::Node* screen, const std::string& where);
