#pragma once
// ICurrencyService over the preferences store. Money changes are announced on the bus and money
// and keys are mirrored into the statistics manager of the global registry (looked up on first
// use and kept once found; without one the mirror is skipped with an error logged).
#include <cstdint>
#include <memory>
#include <string>

#include "services/Currency/ICurrencyService.h"
#include "services/Events/IGameEventService.h"
#include "services/Prefs/IIntCipher.h"
#include "services/Prefs/IPrefsService.h"

namespace Modules::General {
class IStatisticsManager;
}

namespace Vexo::Services {

class CurrencyServiceImpl final : public ICurrencyService {
public:
    // One stored balance.
    class CurrencyData {
    public:
        CurrencyData(std::shared_ptr<IIntCipher> cipher, int defaultValue, std::string prefsKey);
        int Read(IPrefsService& prefs) const;
        void Write(IPrefsService& prefs, int balance) const;

    private:
        std::shared_ptr<IIntCipher> cipher;
        int defaultValueEncrypted;
        std::string prefsKey;
    };

    CurrencyServiceImpl(std::shared_ptr<IPrefsService> prefsService,
                        std::shared_ptr<Sprocklet::Services::Events::IGameEventService> gameEventService);

    int GetMoney() override;
    void EarnMoney(int amount, const std::string& category, const std::string& item_id) override;
    void SpendMoney(int amount, const std::string& item_id) override;
    int GetStars() override;
    void EarnStars(int amount) override;
    void SpendStars(int amount, const std::string& item_id) override;
    int GetKeys() override;
    void EarnKeys(int amount) override;
    void SpendKeys(int amount) override;
    int GetHammers() override;
    void EarnHammers(int amount) override;
    void SpendHammers(int amount) override;
    void SpendMoney(int amount) override;

private:
    // Both return the new balance. Earning has no lower bound (a negative amount lowers the balance,
    // below 0 too); spending more than the balance raises the out-of-range "amount" error and stores
    // nothing. A result beyond the int range, which would wrap to a wrong balance, is refused the same way.
    int Earn(const CurrencyData& data, int amount);
    int Spend(const CurrencyData& data, int amount);
    int Store(const CurrencyData& data, std::int64_t balance);
    Modules::General::IStatisticsManager* Statistics();
    void MirrorKeys();

    std::shared_ptr<IPrefsService> prefsService;
    std::shared_ptr<Sprocklet::Services::Events::IGameEventService> gameEventService;
    std::shared_ptr<Modules::General::IStatisticsManager> statisticsManager;
    CurrencyData moneyData;
    CurrencyData starsData;
    CurrencyData keysData;
    CurrencyData hammersData;
};

ENGINE_DECLARE_TYPE(CurrencyServiceImpl);

}  // namespace Vexo::Services
