// Kopa::CoinManager: the persistent coin balance. It keeps the balance in memory across scenes
// and mirrors every change into the stored "COINS". Reset reloads the stored value (the mission
// adds its coins straight to the store); it runs at the manager's start and whenever the shop
// opens.
//
// Persistent single instance, as CharacterManager.
#pragma once

#include <string_view>

#include "menus/event.h"
#include "mission/stored_progress.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace Kopa {

class CoinManager : public rf::Component {
  public:
    inline static rf::Ref<CoinManager> Instance;
    // Raised with the new balance after every change; its first subscriber does nothing, so
    // raising it never needs a test.
    inline static menus::Event<int> CoinsUpdated{[](int) {}};
    static constexpr std::string_view PPK_COINS = mission::keys::kCoins;

    int Coins = 0;         // the balance; may go below 0 if a caller removes more than it holds
    int initialCoins = 0;  // the balance when nothing is stored

    // Coins = the stored "COINS" (default initialCoins).
    void Reset();
    // Change the balance (kept within the 32-bit range), store it under "COINS" (no explicit
    // save) and raise CoinsUpdated.
    void AddCoins(int amount);
    void RemoveCoins(int amount);

    void onCreate() override;
    void onStart() override;

    static void describe(rf::TypeBuilder<CoinManager>& t) {
        t.field("Coins", &CoinManager::Coins).field("initialCoins", &CoinManager::initialCoins);
        t.op("Reset", &CoinManager::Reset);
    }

  private:
    void setBalance(long long balance);
};

}  // namespace Kopa
