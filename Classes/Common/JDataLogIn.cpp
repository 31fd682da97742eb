/*
 * Writes four fields into a JSON object and reads them back through helpers that check the kind of
 * each value first, so a value of the wrong kind yields a default and no exception.
 */
#include "Common/JDataLogIn.h"

namespace {

// A key of the wrong kind reads as its default instead of throwing.
int readInt(const Json::Value& root, const char* key) {
    // Indexing a root that is not an object can throw, so such a root reads as null, just like a
    // missing key.
    const Json::Value& value = root.isObject() ? root[key] : Json::Value::nullSingleton();
    return value.isInt() ? value.asInt() : 0;
}

double readDouble(const Json::Value& root, const char* key) {
    const Json::Value& value = root.isObject() ? root[key] : Json::Value::nullSingleton();
    // Keeps true from being read as 1.0.
    return value.isNumeric() && !value.isBool() ? value.asDouble() : 0.0;
}

std::string readString(const Json::Value& root, const char* key) {
    const Json::Value& value = root.isObject() ? root[key] : Json::Value::nullSingleton();
    return value.isString() ? value.asString() : std::string();
}

bool readBool(const Json::Value& root, const char* key) {
    const Json::Value& value = root.isObject() ? root[key] : Json::Value::nullSingleton();
    return value.isBool() ? value.asBool() : false;
}

}  // namespace

void JDataLogIn::Serialize(Json::Value& root) {
    root["testintA"] = testintA;
    root["testfloatA"] = testfloatA;
    root["teststringA"] = teststringA;
    root["testboolA"] = testboolA;
}

// A missing key resets its field to the default; the old value is not kept.
void JDataLogIn::Deserialize(Json::Value& root) {
    testintA = readInt(root, "testintA");
    testfloatA = readDouble(root, "testfloatA");
    teststringA = readString(root, "teststringA");
    testboolA = readBool(root, "testboolA");
}
