#include "Front/LogoLayer.h"

LogoLayer::LogoLayer() { setVisible(false); }
