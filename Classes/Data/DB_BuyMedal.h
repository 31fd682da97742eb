#pragma once
// A medal pack of the host's store, as shown (the medals credited are fixed per item).
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_BuyMedal : public engine::Ref {
public:
    int NUM = 0;
    int NEED_CASH = 0;
};

constexpr auto tableKeys(const DB_BuyMedal*) {
    return std::make_tuple(intKey("NUM", &DB_BuyMedal::NUM),
                           intKey("NEED_CASH", &DB_BuyMedal::NEED_CASH));
}
