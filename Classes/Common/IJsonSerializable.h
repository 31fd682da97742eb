#pragma once
// An object that can write its fields into a JSON document and read them back.
#include <json/value.h>

class IJsonSerializable {
public:
    virtual ~IJsonSerializable() = default;
    virtual void Serialize(Json::Value& root) = 0;
    virtual void Deserialize(Json::Value& root) = 0;
};
