#pragma once
// The part of table loading that turns a file's text into records; the table store feeds it the
// files, the fuzz tests feed it anything.
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <utility>

#include <json/value.h>

#include "Common/ASJsonSerializer.h"
#include "Data/TableReader.h"
#include "engine/Ref.h"

class TableLoader {
public:
    TableLoader() = delete;

    // Takes over the reference a freshly made record starts with.
    template <class Record>
    static engine::RefPtr<Record> adopt(Record* record) {
        engine::RefPtr<Record> handle(record);
        record->release();
        return handle;
    }

    // Parses text (the contents of file), brings every record into range and hands those that
    // accept takes to store, in file order. accept may log through the reader why it refuses one.
    template <class Record, class Store>
    static void parse(const std::string& file, std::string& text, Store&& store) {
        parse<Record>(file, text, std::forward<Store>(store), [](const Record&, TableReader&) { return true; });
    }

    template <class Record, class Store, class Accept>
    static void parse(const std::string& file, std::string& text, Store&& store, Accept&& accept) {
        TableReader reader(file);
        skipByteOrderMark(text);
        Json::Value root;
        if (!ASJsonSerializer::Deserialize(text, root)) {
            reader.problem("not valid JSON; the table stays empty");
            return;
        }
        const Json::Value* elements = reader.elements(root);
        if (elements == nullptr) {
            return;
        }
        const RecordCap cap = fileCap(static_cast<const Record*>(nullptr));
        const auto count = static_cast<int>(std::min<Json::ArrayIndex>(elements->size(), INT_MAX));
        if (count > cap.most) {
            reader.problem(std::to_string(count) + " elements; only the first " + std::to_string(cap.most) + " " +
                           cap.what + " are read");
        }
        StageCounts perStage;
        for (int i = 0; i < std::min(count, cap.most); ++i) {
            if (!reader.begin((*elements)[i], i)) {
                continue;
            }
            engine::RefPtr<Record> record = adopt(new Record());
            reader.read(*record);
            if (reader.bringIntoRange(*record) && accept(*record, reader) && withinStageCap(*record, i, perStage, reader)) {
                store(std::move(record));
            }
        }
    }

private:
    // An editor's byte-order mark is no part of the table.
    static void skipByteOrderMark(std::string& text) {
        static constexpr unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
        const bool marked = text.size() >= sizeof kMark && static_cast<unsigned char>(text[0]) == kMark[0] &&
                            static_cast<unsigned char>(text[1]) == kMark[1] &&
                            static_cast<unsigned char>(text[2]) == kMark[2];
        if (marked) text.erase(0, sizeof kMark);
    }

    using StageCounts = std::map<std::pair<int, int>, int>;

    // False (logged, once a stage) for a record past the most its stage may have.
    template <class Record>
    static bool withinStageCap(const Record& record, int index, StageCounts& counts, TableReader& reader) {
        if constexpr (requires(const Record* kind) { stageCap(kind); }) {
            const RecordCap cap = stageCap(static_cast<const Record*>(nullptr));
            const int held = ++counts[{record.LOCATION_NO, record.STAGE_NO}];
            if (held == cap.most + 1) {
                reader.problem("element " + std::to_string(index) + ": stage " + std::to_string(record.LOCATION_NO) +
                               "-" + std::to_string(record.STAGE_NO) + " already has " + std::to_string(cap.most) +
                               " " + cap.what + ", the most a stage may have; it and the stage's later ones are "
                               "left out");
            }
            return held <= cap.most;
        } else {
            return true;
        }
    }
};
