// The progress store's singleton and its starting values.
#include "Data/Data.h"

#include <algorithm>
#include <climits>

#include "Data/DB.h"
#include "engine/Log.h"

Data* Data::m_inst = nullptr;

Data* Data::getInstance() {
    if (m_inst == nullptr) {
        m_inst = new Data();
    }
    return m_inst;
}

void Data::destroyInstance() {
    if (m_inst != nullptr) {
        m_inst->release();
    }
}

Data::Data() {
    const DB* db = DB::getInstance();
    if (!db->inits.empty()) {
        const DB_Init& init = *db->inits.front();
        hpLevel = init.HP_LV;
        powLevel = init.POW_LV;
        regenTimeLevel = init.REGENTIME_LV;
        regenCntLevel = init.REGENCNT_LV;
        manCount = init.MAN_CNT;
        ballCount = init.BALL_CNT;
        antiHurdleCount = init.ANTIHURDLE_CNT;
        fullPowerCount = init.FULLPOWER_CNT;
        medals = init.MEDAL_CNT;
    }
    if (clampSaved()) {
        engine::log("dat/init.dat: starting values out of range; brought into range");
    }
    selectedLocation = reachedLocation;
    selectedStage = clearedStages;
}

Data::~Data() {
    if (m_inst == this) {
        m_inst = nullptr;
    }
}

int Data::addSaturated(int a, long long b) {
    const long long sum = static_cast<long long>(a) + std::clamp<long long>(b, INT_MIN, INT_MAX);
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
