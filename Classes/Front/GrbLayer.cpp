#include "Front/GrbLayer.h"

GrbLayer::GrbLayer() { setVisible(false); }

void GrbLayer::startGRB() { setVisible(true); }
