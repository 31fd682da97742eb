/*
 * Couples a record of three zero-initialised ints with a compile-time tuple of keys, one per
 * member, found through the record's type.
 */
#pragma once
// A pack of tissue balls sold for medals.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_BuyBall : public engine::Ref {
public:
    int NUM = 0;
    int NEED_MEDAL = 0;
    int NEED_CASH = 0;
};

constexpr auto tableKeys(const DB_BuyBall*) {
    return std::make_tuple(intKey("NUM", &DB_BuyBall::NUM),
                           intKey("NEED_MEDAL", &DB_BuyBall::NEED_MEDAL),
                           intKey("NEED_CASH", &DB_BuyBall::NEED_CASH));
}
