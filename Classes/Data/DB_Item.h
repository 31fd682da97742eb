#pragma once
// One row of the store product table: an item number and the host store's product id for it.
#include <cstdint>

#include "engine/Ref.h"

class DB_Item : public engine::Ref {
public:
    DB_Item(int number, int64_t product, int count) : itemNo(number), productId(product), itemCount(count) {}

    int itemNo = 0;
    int64_t productId = 0;
    int itemCount = 1;
};
