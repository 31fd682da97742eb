/*
 * Plain record of three int columns that start at zero; the tableKeys overload pairs each column's
 * text name with the member it belongs to.
 */
#pragma once
// A pack of obstacle-immunity items sold for medals.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_BuyAntiHurdle : public engine::Ref {
public:
    int NUM = 0;
    int NEED_MEDAL = 0;
    int NEED_CASH = 0;
};

constexpr auto tableKeys(const DB_BuyAntiHurdle*) {
    return std::make_tuple(intKey("NUM", &DB_BuyAntiHurdle::NUM),
                           intKey("NEED_MEDAL", &DB_BuyAntiHurdle::NEED_MEDAL),
                           intKey("NEED_CASH", &DB_BuyAntiHurdle::NEED_CASH));
}
