#pragma once
// "Quit the game?" over the title menu; yes ends the application.
#include "Front/MenuPopup.h"

class ExitPopup : public ChoicePopup {
public:
    static ExitPopup* create() { return engine::make<ExitPopup>(); }
    ExitPopup();

    void start() { open(); }
    void no() override;
    void yes() override;
};
