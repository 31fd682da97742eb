#pragma once
// The part of table loading that turns a file's text into records; the table store feeds it the
// files, the fuzz tests feed it anything.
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

    // Parses text (the contents of file) and hands every record to store in file order.
    template <class Record, class Store>
    static void parse(const std::string& file, std::string& text, Store&& store) {
        TableReader reader(file);
        Json::Value root;
        if (!ASJsonSerializer::Deserialize(text, root)) {
            reader.problem("not valid JSON; the table stays empty");
            return;
        }
        const Json::Value* elements = reader.elements(root);
        if (elements == nullptr) {
            return;
        }
        for (Json::ArrayIndex i = 0; i < elements->size(); ++i) {
            if (!reader.begin((*elements)[i], static_cast<int>(i))) {
                continue;
            }
            engine::RefPtr<Record> record = adopt(new Record());
            reader.read(*record);
            store(std::move(record));
        }
    }
};
