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

    // Parses text (the contents of file), brings every record into range and hands those that
    // accept takes to store, in file order. accept may log through the reader why it refuses one.
    template <class Record, class Store>
    static void parse(const std::string& file, std::string& text, Store&& store) {
        parse<Record>(file, text, std::forward<Store>(store), [](const Record&, TableReader&) { return true; });
    }

    template <class Record, class Store, class Accept>
    static void parse(const std::string& file, std::string& text, Store&& store, Accept&& accept) {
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
            if (reader.bringIntoRange(*record) && accept(*record, reader)) store(std::move(record));
        }
    }
};
