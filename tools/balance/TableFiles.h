#pragma once
// The table files a run plays on: the packaged ones, each replaced by a file of the same name in
// the replacing directory when there is one, as the game prefers its writable directory's. They
// are read through the game's own loader and its ranges, so every value is the one the game plays
// with; each problem goes to the log (standard error) as the game logs it.
#include <string>
#include <vector>

#include "Data/TableLoader.h"
#include "engine/Ref.h"

class TableFiles {
public:
    explicit TableFiles(std::string packaged, std::string replacing = {});

    // The file the game reads for a table name such as "init.dat".
    std::string pathOf(const std::string& name) const;

    // Its records in file order, those the loader keeps; none when the file is missing.
    template <class Record>
    std::vector<engine::RefPtr<Record>> read(const std::string& name) const {
        std::vector<engine::RefPtr<Record>> records;
        const std::string path = pathOf(name);
        std::string text;
        if (!readText(path, text)) return records;
        TableLoader::parse<Record>(path, text, [&records](engine::RefPtr<Record> record) {
            records.push_back(std::move(record));
        });
        return records;
    }

private:
    // False (logged) when the file is missing or empty.
    static bool readText(const std::string& path, std::string& text);

    std::string packaged_;
    std::string replacing_;
};
