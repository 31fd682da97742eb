// tb_contact: writes an SVG contact sheet of every picture and atlas frame under a resource
// folder (img/, host/ and any other picture folder). Usage: tb_contact OUT.svg RESOURCES_DIR
#include "ContactSheet.h"
#include "common/PngImage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// Searches subfolders too. The extension must match exactly, including case. Sorting is needed
// because directory iteration order is unspecified, and the sheet should not change between runs.
std::vector<fs::path> sortedFiles(const fs::path& root, const std::string& extension) {
    std::vector<fs::path> files;
    // A missing folder gives an empty list; the iterator would throw instead.
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when an input or the output fails, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tb_contact OUT.svg RESOURCES_DIR\n");
        return 2;
    }
    // Made absolute so that a bare file name still has a parent folder to base the picture links
    // on.
    const fs::path outSvg = fs::absolute(argv[1]);
    const fs::path resources = fs::absolute(argv[2]);
    tools::ContactSheet sheet(outSvg.parent_path());

    // Atlas pictures are shown frame by frame, not as a whole.
    std::set<fs::path> atlasPictures;
    std::vector<std::pair<fs::path, tools::AtlasFrames>> atlases;
    // Has to finish before the pictures are listed, since it fills the set that excludes atlas
    // textures. One unusable property list ends the run.
    for (const fs::path& plist : sortedFiles(resources, ".plist")) {
        auto atlas = tools::AtlasFrames::load(plist.string());
        if (!atlas) return 1;
        const fs::path picture = plist.parent_path() / atlas->textureFileName;
        atlasPictures.insert(picture);
        atlases.emplace_back(plist, std::move(*atlas));
    }

    sheet.addHeading("Pictures");
    for (const fs::path& png : sortedFiles(resources, ".png")) {
        // Compares paths as written, without resolving them; both sides start from the same
        // resources path.
        if (atlasPictures.count(png)) continue;
        const auto size = tools::PngImage::readSize(png.string());
        if (!size) {
            std::fprintf(stderr, "contact: cannot read %s\n", png.string().c_str());
            return 1;
        }
        sheet.addPicture(fs::relative(png, resources).generic_string(), png, size->first, size->second);
    }
    for (const auto& [plist, atlas] : atlases) {
        sheet.addHeading("Atlas " + fs::relative(plist, resources).generic_string());
        std::vector<tools::AtlasFrame> frames = atlas.frames;
        std::sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        for (const auto& frame : frames) sheet.addFrame(plist.parent_path() / atlas.textureFileName, atlas, frame);
    }

    std::ofstream out(outSvg, std::ios::binary);
    out << sheet.svg();
    // One test covers both steps, as a failed open leaves the stream in an error state that the
    // write keeps.
    if (!out) {
        std::fprintf(stderr, "contact: cannot write %s\n", outSvg.string().c_str());
        return 1;
    }
    return 0;
}
