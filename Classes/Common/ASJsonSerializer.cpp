/*
 * Routes both directions through one Json::Value document: text is parsed into it and an object
 * reads it, or an object fills it and a styled writer makes the text.
 */
#include "Common/ASJsonSerializer.h"

#include <exception>

#include <json/reader.h>
#include <json/writer.h>

#include "Common/IJsonSerializable.h"

bool ASJsonSerializer::Deserialize(std::string& text, Json::Value& root) {
    try {
        Json::Reader reader;
        return reader.parse(text, root, true);
    } catch (const std::exception&) {
        // A throw can leave root half filled, so it is emptied before failure is reported.
        root = Json::Value();
        return false;
    }
}

bool ASJsonSerializer::Serialize(IJsonSerializable* object, std::string& out) {
    if (object == nullptr) {
        return false;
    }
    Json::Value root;
    object->Serialize(root);
    Json::StyledWriter writer;
    out = writer.write(root);
    return true;
}

bool ASJsonSerializer::Deserialize(IJsonSerializable* object, std::string& text) {
    if (object == nullptr) {
        return false;
    }
    Json::Value root;
    if (!Deserialize(text, root)) {
        return false;
    }
    object->Deserialize(root);
    return true;
}
