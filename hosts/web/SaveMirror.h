#pragma once
// Watches the game's save file so that the page can copy it to the browser's persistent storage
// after every save: the file lives in memory, and a reload would otherwise lose it.
#include <string>

class SaveMirror {
public:
    // Takes the file as it is now (as loaded from storage) as already kept.
    explicit SaveMirror(std::string path);

    // True once each time the file's contents differ from what was last kept (a missing file
    // counts as empty, so removing the save is mirrored too).
    bool changed();

private:
    std::string read() const;

    const std::string path_;
    std::string kept_;
};
