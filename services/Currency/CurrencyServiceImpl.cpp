/*
 * Keeps four integer balances in the preferences store and caches none of them, so each read goes
 * to the store and decrypts. The public methods choose a CurrencyData and pass it to Earn or
 * Spend, which compute the new balance and hand it to Store, where the range is checked and the
 * value written. Money changes then go to the event bus and the statistics manager, key changes to
 * the statistics manager alone, while stars and hammers end at the store. A refused amount throws
 * before any of those later steps, so they report only balances that were written.
 */
#include "services/Currency/CurrencyServiceImpl.h"

#include <cstdint>
#include <limits>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "services/Prefs/PrefsKeys.h"

namespace Vexo::Services {

using Vexo::Constants::PrefsKeys;

ENGINE_REGISTER_TYPE(CurrencyServiceImpl) {
    r.Name("Vexo.Services.CurrencyServiceImpl").Interface<ICurrencyService>();
    r.Constructor<std::shared_ptr<IPrefsService>, std::shared_ptr<Sprocklet::Services::Events::IGameEventService>>();
}

// The default is encrypted because Read decrypts whatever GetInt returns, the fallback included.
// The parameter is already moved from here, hence this->cipher, which is ready only because cipher
// is declared before defaultValueEncrypted.
CurrencyServiceImpl::CurrencyData::CurrencyData(std::shared_ptr<IIntCipher> cipher, int defaultValue,
                                                std::string prefsKey)
    : cipher(std::move(cipher)),
      defaultValueEncrypted(this->cipher->Encrypt(defaultValue)),
      prefsKey(std::move(prefsKey)) {}

int CurrencyServiceImpl::CurrencyData::Read(IPrefsService& prefs) const {
    return cipher->Decrypt(prefs.GetInt(prefsKey, defaultValueEncrypted));
}

void CurrencyServiceImpl::CurrencyData::Write(IPrefsService& prefs, int balance) const {
    prefs.SetInt(prefsKey, cipher->Encrypt(balance));
}

CurrencyServiceImpl::CurrencyServiceImpl(
    std::shared_ptr<IPrefsService> prefsService,
    std::shared_ptr<Sprocklet::Services::Events::IGameEventService> gameEventService)
    : prefsService(std::move(prefsService)),
      gameEventService(std::move(gameEventService)),
      moneyData(std::make_shared<DummyIntCipher>(), 0, PrefsKeys::MoneyAmount),
      starsData(std::make_shared<DummyIntCipher>(), 0, PrefsKeys::StarsAmount),
      keysData(std::make_shared<DummyIntCipher>(), 0, PrefsKeys::KeysAmount),
      hammersData(std::make_shared<DummyIntCipher>(), 0, PrefsKeys::HammersAmount) {}

// The balance arrives in 64 bits so that an overflow shows before the narrowing cast: 2147483647
// plus 1 arrives as 2147483648 and throws, leaving the old balance stored.
int CurrencyServiceImpl::Store(const CurrencyData& data, std::int64_t balance) {
    if (balance < std::numeric_limits<int>::min() || balance > std::numeric_limits<int>::max())
        throw engine::ArgumentOutOfRangeException("amount");
    data.Write(*prefsService, static_cast<int>(balance));
    return static_cast<int>(balance);
}

int CurrencyServiceImpl::Earn(const CurrencyData& data, int amount) {
    // No overspending test: the chest room takes keys by earning a negative amount.
    return Store(data, static_cast<std::int64_t>(data.Read(*prefsService)) + amount);
}

int CurrencyServiceImpl::Spend(const CurrencyData& data, int amount) {
    const int balance = data.Read(*prefsService);
    // An amount equal to the balance passes and leaves 0; 50 from a balance of 30 throws before
    // Store is reached.
    if (balance < amount) throw engine::ArgumentOutOfRangeException("amount");
    return Store(data, static_cast<std::int64_t>(balance) - amount);
}

Modules::General::IStatisticsManager* CurrencyServiceImpl::Statistics() {
    if (!statisticsManager) statisticsManager = Modules::General::Services::StatisticsManager();
    // A failed lookup is not remembered, so each later call asks the registry again and logs again
    // until a manager is found.
    if (!statisticsManager)
        engine::Log::Error(
            "Currencies: no statistics manager is registered; its money and key counts are not updated.");
    return statisticsManager.get();
}

void CurrencyServiceImpl::MirrorKeys() {
    // The count is read back from the store, so this must run after Earn or Spend has written.
    if (auto* statistics = Statistics()) statistics->SetCurrentKeysCount(GetKeys());
}

int CurrencyServiceImpl::GetMoney() {
    return moneyData.Read(*prefsService);
}

void CurrencyServiceImpl::EarnMoney(int amount, const std::string& category, const std::string& item_id) {
    // Taken before Earn overwrites the preference, because the event needs the old balance beside
    // the new one.
    const int old = GetMoney();
    const int balance = Earn(moneyData, amount);
    gameEventService->CurrencyEvents().ChangeMoney(balance, old, category, item_id);
    if (auto* statistics = Statistics()) statistics->SetSoftCurrency(balance);
}

void CurrencyServiceImpl::SpendMoney(int amount, const std::string& item_id) {
    const int old = GetMoney();
    const int balance = Spend(moneyData, amount);
    gameEventService->CurrencyEvents().ChangeMoney(balance, old, "customize", item_id);
    if (auto* statistics = Statistics()) statistics->SetSoftCurrency(balance);
}

void CurrencyServiceImpl::SpendMoney(int amount) {
    // The statistics keep their earlier figure until the next announced money change, which sends
    // the whole balance and so catches up.
    Spend(moneyData, amount);
}

int CurrencyServiceImpl::GetStars() {
    return starsData.Read(*prefsService);
}
void CurrencyServiceImpl::EarnStars(int amount) {
    Earn(starsData, amount);
}
void CurrencyServiceImpl::SpendStars(int amount, const std::string&) {
    Spend(starsData, amount);
}

int CurrencyServiceImpl::GetKeys() {
    return keysData.Read(*prefsService);
}
void CurrencyServiceImpl::EarnKeys(int amount) {
    Earn(keysData, amount);
    MirrorKeys();
}
void CurrencyServiceImpl::SpendKeys(int amount) {
    Spend(keysData, amount);
    MirrorKeys();
}

int CurrencyServiceImpl::GetHammers() {
    return hammersData.Read(*prefsService);
}
void CurrencyServiceImpl::EarnHammers(int amount) {
    Earn(hammersData, amount);
}
void CurrencyServiceImpl::SpendHammers(int amount) {
    Spend(hammersData, amount);
}

}  // namespace Vexo::Services
