#pragma once
// The four balances: money (the soft currency), stars (the builder's currency), keys (the chest
// room) and hammers. Spending beyond a balance raises argument-out-of-range "amount" and changes
// nothing; every change of money carries an analytics category and item id.
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Services {

class ICurrencyService {
public:
    virtual ~ICurrencyService() = default;

    virtual int GetMoney() = 0;
    virtual void EarnMoney(int amount, const std::string& category, const std::string& item_id) = 0;
    virtual void SpendMoney(int amount, const std::string& item_id) = 0;
    virtual int GetStars() = 0;
    virtual void EarnStars(int amount) = 0;
    virtual void SpendStars(int amount, const std::string& item_id) = 0;
    virtual int GetKeys() = 0;
    virtual void EarnKeys(int amount) = 0;
    virtual void SpendKeys(int amount) = 0;
    virtual int GetHammers() = 0;
    virtual void EarnHammers(int amount) = 0;
    virtual void SpendHammers(int amount) = 0;
    // Money taken silently: no event, no statistics mirror.
    virtual void SpendMoney(int amount) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ICurrencyService) {
    r.Name("Vexo.Services.ICurrencyService").AsInterface();
}

}  // namespace Vexo::Services
