#pragma once
// Whether every text of a screen stays on what it is written on: each label's box on the screen
// must lie inside the smallest picture under its middle (its board, button or popup), or inside
// the 960x640 screen when it stands on none.
#include <string>
#include <vector>

namespace engine {
class Node;
}

// One line per label that runs past its picture: the text, its box, the picture and its box.
std::vector<std::string> textsPastTheirPictures(const engine::Node& screen);
// The texts the labels of the screen show, for checking a screen holds no Korean.
std::vector<std::string> textsShown(const engine::Node& screen);
// Whether text holds a Hangul syllable or letter.
bool holdsHangul(const std::string& text);
