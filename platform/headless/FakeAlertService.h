#pragma once
// Alerts for tests: every alert asked for, in order.
#include "engine/PhoneServices.h"

#include <string>
#include <vector>

namespace pictavo {

class FakeAlertService : public AlertService {
public:
    struct Alert {
        std::string title;
        std::string message;
    };
    void ShowAlert(const std::string& title, const std::string& message) override { alerts.push_back({title, message}); }
    std::vector<Alert> alerts;
};

} // namespace pictavo
