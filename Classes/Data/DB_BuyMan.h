/*
 * Three int columns and their key tuple; the pointer parameter of tableKeys is unnamed and serves
 * only to select this overload.
 */
#pragma once
// A pack of men sold for medals.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_BuyMan : public engine::Ref {
public:
    int NUM = 0;
    int NEED_MEDAL = 0;
    int NEED_CASH = 0;
};

constexpr auto tableKeys(const DB_BuyMan*) {
    return std::make_tuple(intKey("NUM", &DB_BuyMan::NUM),
                           intKey("NEED_MEDAL", &DB_BuyMan::NEED_MEDAL),
                           intKey("NEED_CASH", &DB_BuyMan::NEED_CASH));
}
