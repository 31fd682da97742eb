#pragma once
// The promotion banner the phone application downloads into the writable directory, where the
// menu finds it: our hosts hand over the one we ship, in the game's language, or a picture given.
#include <string>

namespace host {

// The shipped banner picture for `language` in the resources.
std::string packagedBanner(const std::string& resourceDir, const std::string& language);

// Copies `picture` into writableDir as "bannerImage.png", in place of whatever is there and never
// through a link. A picture that is missing or cannot be copied is logged (as `program`); the
// menu then shows none, and the game goes on.
void placeBanner(const std::string& picture, const std::string& writableDir, const char* program);

}  // namespace host
