/*
 * Holds the balance in memory and passes both kinds of change through setBalance, which limits,
 * stores and then announces the result.
 */
#include "menus/coin_manager.h"

#include <algorithm>
#include <cstdint>

#include "menus/persistent_singleton.h"
#include "mission/stored_progress.h"

namespace Kopa {

void CoinManager::onCreate() {
    menus::claimInstance(*this, Instance);
}

void CoinManager::onStart() {
    Reset();
}

void CoinManager::Reset() {
    Coins = mission::readStored(PPK_COINS, initialCoins);
}

void CoinManager::AddCoins(int amount) {
    // Widened before adding, so 2147483647 + 1 reaches the limit as 2147483648 instead of
    // overflowing.
    setBalance(static_cast<long long>(Coins) + amount);
}

void CoinManager::RemoveCoins(int amount) {
    setBalance(static_cast<long long>(Coins) - amount);
}

void CoinManager::setBalance(long long balance) {
    Coins = static_cast<int>(std::clamp<long long>(balance, INT32_MIN, INT32_MAX));
    mission::writeStored(PPK_COINS, Coins);
    CoinsUpdated.raise(Coins);
}

}  // namespace Kopa
