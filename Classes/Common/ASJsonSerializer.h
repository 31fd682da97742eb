#pragma once
// Thin layer over JsonCpp: parse a text into a document (every table loader uses it), and turn a
// serialisable object into styled JSON text and back.
#include <string>

#include <json/value.h>

class IJsonSerializable;

class ASJsonSerializer {
public:
    ASJsonSerializer() = delete;

    // Parses text (comments allowed) into root; false when it is not JSON. Never throws: a
    // document JsonCpp refuses by throwing (nesting too deep) counts as unparsable.
    static bool Deserialize(std::string& text, Json::Value& root);
    // Fills a fresh document from object and writes it styled into out; false for a null object.
    static bool Serialize(IJsonSerializable* object, std::string& out);
    // Parses text and, only if that succeeded, lets object read the document.
    static bool Deserialize(IJsonSerializable* object, std::string& text);
};
