#include "mission/game_manager.h"

#include <limits>
#include <string>
#include <string_view>

#include "combat/combat_contract.h"
#include "mission/pause_menu.h"
#include "mission/stored_progress.h"
#include "mission/tower_layout.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

constexpr int kStartLife = 10;
constexpr float kStartDelaySeconds = 2.5f;

// a + b for the stored totals, held at the largest value instead of overflowing.
int32_t saturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (sum < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(sum);
}

// A heads-up text: a label and a number ("MISSION 4", "+$0", "$10").
std::string labelled(std::string_view label, int64_t number) {
    std::string text(label);
    text += std::to_string(number);
    return text;
}

}  // namespace

void GameManager::onCreate() {
    if (!instance || instance.get() == this) {
        instance = this;
        return;
    }
    rf::destroy(object());
}

void GameManager::onStart() {
    if (instance.get() != this) {
        return;  // a second mission run in the scene: it is being destroyed
    }
    started = false;

    const int32_t stored = mission::readStored(mission::keys::kLevel, mission::defaults::kLevel);
    CurrentLevel = stored;
    if (stored < 0) {
        rf::logWarning("stored \"Level\" " + std::to_string(stored) +
                       " is negative: playing mission 1");
        CurrentLevel = 0;
    }
    show(level, "level", labelled("MISSION ", mission::missionNumber(CurrentLevel)));

    activatePlayer();

    life = kStartLife;
    show(Health, "Health", std::to_string(life));

    GameEnd = false;
    coins = 0;
    show(CoinText, "CoinText", labelled("+$", coins));

    buildTower();
    if (towerTemplate_) {
        startCoroutine(DelayStart());
    }
}

void GameManager::activatePlayer() {
    if (players.empty()) {
        rf::logError("GameManager on \"" + object().name() + "\" has no player rigs");
        return;
    }
    const int32_t stored = mission::readStored(mission::keys::kPlayer, mission::defaults::kPlayer);
    size_t index = 0;
    if (stored >= 0 && static_cast<size_t>(stored) < players.size()) {
        index = static_cast<size_t>(stored);
    } else {
        rf::logWarning("stored \"Player\" " + std::to_string(stored) + " is not one of the " +
                       std::to_string(players.size()) + " player rigs: using rig 0");
    }
    if (rf::SceneObject* rig = players[index].get()) {
        rig->setActive(true);
    } else {
        rf::logError("GameManager: player rig " + std::to_string(index) + " is not set");
    }
}

void GameManager::buildTower() {
    if (Level.empty()) {
        rf::logError("GameManager on \"" + object().name() +
                     "\" has no tower templates: the mission cannot start");
        return;
    }
    const size_t count = Level.size();
    const size_t index = static_cast<size_t>(CurrentLevel) % count;
    if (static_cast<size_t>(CurrentLevel) >= count) {
        rf::logWarning("mission " + std::to_string(static_cast<int64_t>(CurrentLevel) + 1) +
                       " is past the last of the " + std::to_string(count) +
                       " towers: playing tower " + std::to_string(index + 1) + " again");
    }
    rf::SceneObject* tower = Level[index].get();
    if (!tower) {
        rf::logError("GameManager: tower template " + std::to_string(index) + " is not set");
        return;
    }
    towerTemplate_ = tower;
    rf::instantiate(*tower);

    // The child count of the template, not of the clone (whose floors may change at creation).
    const int floors = static_cast<int>(tower->childCount());
    if (rf::SceneObject* heli = Helicopter.get()) {
        heli->transform().setPosition({0, mission::helicopterStartHeight(floors), 0});
    } else {
        rf::logWarningOnce("GameManager has no Helicopter to place above the tower");
    }
}

rf::Task GameManager::DelayStart() {
    co_await rf::waitSeconds(kStartDelaySeconds);
    started = true;
}

void GameManager::onFrame() {
    // A paused or abandoned run decides nothing: its end is never stored.
    if (!started || PauseMenu::gamePaused()) {
        return;
    }
    targets = static_cast<int>(object().scene().countWithTag(combat::tags::kEnemy));
    // A win and a loss in the same frame (the last enemy and the last life fall together) is a
    // loss: nothing is stored, so a failed mission never advances the stored level.
    if (targets == 0 && !GameEnd && life > 0) {
        GameEnd = true;
        GameWin();
    }
    // Not guarded by GameEnd: the loss is asked for in every frame until the scene changes.
    if (life <= 0) {
        GameOver();
        GameEnd = true;
    }
}

void GameManager::Score() {
    --life;
    if (rf::Animator* vfx = DamageVFX.get()) {
        vfx->setTrigger("Hit");
    } else {
        rf::logWarningOnce("GameManager has no DamageVFX to show a hit");
    }
    show(Health, "Health", std::to_string(life));
    if (life == 1) {
        if (rf::Animator* vfx = DamageVFX.get()) {
            vfx->setBool("Die", true);
        }
    }
}

void GameManager::AddMoney() {
    coins = saturatingAdd(coins, mission::kCoinsPerKill);
    const int32_t total = mission::readStored(mission::keys::kCoins, mission::defaults::kCoins);
    mission::writeStored(mission::keys::kCoins, saturatingAdd(total, mission::kCoinsPerKill));
    show(CoinText, "CoinText", labelled("$", coins));
}

void GameManager::GameOver() {
    rf::Engine::get().requestLoad(mission::scenes::kGameOver);
}

void GameManager::GameWin() {
    const int32_t next = saturatingAdd(CurrentLevel, 1);
    mission::writeStored(mission::keys::kLevel, next);
    rf::Engine::get().requestLoad(mission::scenes::kGameWin);
}

void GameManager::show(const rf::Ref<rf::UiText>& text, const char* field,
                       const std::string& value) const {
    if (rf::UiText* t = text.get()) {
        t->text = value;
    } else {
        rf::logWarningOnce(std::string("GameManager has no UI text \"") + field + "\" to show");
    }
}
