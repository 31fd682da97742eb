/*
 * Holds one row of three ints and lists them by name in tableKeys, so a new column needs both a
 * member and a key.
 */
#pragma once
// A pack of full-gauge items sold for medals.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_BuyFullPower : public engine::Ref {
public:
    int NUM = 0;
    int NEED_MEDAL = 0;
    int NEED_CASH = 0;
};

constexpr auto tableKeys(const DB_BuyFullPower*) {
    return std::make_tuple(intKey("NUM", &DB_BuyFullPower::NUM),
                           intKey("NEED_MEDAL", &DB_BuyFullPower::NEED_MEDAL),
                           intKey("NEED_CASH", &DB_BuyFullPower::NEED_CASH));
}
