#pragma once
// The logo shown after the rating notice.
#include "engine/Layer.h"

class LogoLayer : public engine::Layer {
public:
    static LogoLayer* create() { return engine::make<LogoLayer>(); }
    LogoLayer();
};
