#pragma once
// A native-style alert on the desktop: a card over every scene with a title, a message and OK.
// Alerts asked for while one is open stack on top of it.
#include "engine/PhoneServices.h"

namespace pictavo {

class LocalAlertService : public AlertService {
public:
    void ShowAlert(const std::string& title, const std::string& message) override;
    // Alerts on screen now.
    static int Open();
};

} // namespace pictavo
