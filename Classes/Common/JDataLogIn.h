#pragma once
// A small serialisable record: one field of each JSON kind, stored under its own name.
#include <string>

#include "Common/IJsonSerializable.h"

class JDataLogIn : public IJsonSerializable {
public:
    void Serialize(Json::Value& root) override;
    void Deserialize(Json::Value& root) override;

    int testintA = 0;
    double testfloatA = 0.0;
    std::string teststringA;
    bool testboolA = false;
};
