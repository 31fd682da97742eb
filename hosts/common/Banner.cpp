/*
 * Picks the picture for a language and copies it under the one fixed name. A failed copy ends in a
 * log line and is not reported to the caller.
 */
#include "Banner.h"

#include "HostLog.h"
#include "HostPaths.h"
#include "Language.h"
#include "WritableDir.h"

namespace host {

std::string packagedBanner(const std::string& resourceDir, const std::string& language) {
    return localisedResource(resourceDir, "host/bannerImage.png", language);
}

void placeBanner(const std::string& picture, const std::string& writableDir, const char* program) {
    // An empty string means the copy succeeded; otherwise it holds the reason.
    const std::string problem = copyReplacing(picture, joinPath(writableDir, "bannerImage.png"), kMaxBannerBytes);
    if (!problem.empty()) logLine("%s: cannot copy the banner (%s); the menu shows none", program, problem.c_str());
}

}  // namespace host
