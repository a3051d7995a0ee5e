#pragma once
// Money events. MoneyChanged is class-level: shared by every CurrencyEvents object and reachable
// without the bus (it lives for the run; a fresh test world gets a fresh one).
#include <string>

#include "engine/core/meta/Event.h"

namespace Sprocklet::Services::Events {

class CurrencyEvents {
public:
    // newAmount, oldAmount, category, item_id
    using MoneyChangedEvent = engine::Event<int, int, const std::string&, const std::string&>;
    static MoneyChangedEvent& MoneyChanged();

    void ChangeMoney(int newAmount, int oldAmount, const std::string& category, const std::string& item_id) {
        MoneyChanged().Raise(newAmount, oldAmount, category, item_id);
    }
};

}  // namespace Sprocklet::Services::Events
