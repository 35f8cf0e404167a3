// GameManager: runs one mission in the "Game" scene. At start it reads the stored level and the
// chosen character, activates that character's player rig, clones the level's tower, puts the
// helicopter above it, fills the heads-up texts, and after a start delay of 2.5 s watches every
// frame for the two ends of a mission: no active "Enemy"-tagged object left (win: the stored
// "Level" goes one up and "GameWin" loads) or no life left ("GameOver" loads). Both in one frame
// is a loss, and nothing is stored.
//
// Other components reach the run through its single instance and skip the call when there is
// none:
//     if (GameManager* run = GameManager::instance.get()) run->Score();
// Score (the player was hit), AddMoney (an enemy died) and GameOver (the top-down character died)
// work in every state, also during the start delay and after the end; each call applies at once.
//
// The 2.5 s delay is longer than the 2 s after which the floors wake their enemies: inactive
// objects are not counted, so an earlier count would find none and win at once.
//
// Stored values out of range (see the Missions section of the README): a "Level" at or past the
// number of towers plays tower Level mod count (the mission number keeps counting up); a negative
// "Level" plays mission 1; a "Player" outside the rigs uses rig 0. Each logs a warning.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

class GameManager : public rf::Component {
  public:
    // The single instance of the scene; empty when none exists (it does not outlive its scene).
    inline static rf::Ref<GameManager> instance;

    // Active "Enemy"-tagged objects found by the latest count.
    int targets = 0;
    // Set once the mission has ended; guards the win.
    bool GameEnd = false;
    // The player's remaining life, 10 at start, no lower bound.
    int life = 0;
    // The animator of the full-screen damage effect (controller "damage_vfx", shown by a
    // DamageFlash on its object): trigger "Hit" on every hit, bool "Die" at the last life.
    rf::Ref<rf::Animator> DamageVFX;
    // Coins earned in this run, 10 per kill.
    int coins = 0;
    // Heads-up texts: life, mission number, coins.
    rf::Ref<rf::UiText> Health;
    rf::Ref<rf::UiText> level;
    rf::Ref<rf::UiText> CoinText;
    // The helicopter (carrying the player rigs), placed above the tower at start.
    rf::ObjectRef Helicopter;
    // False until the start delay has passed; the win and loss checks run only while true.
    bool started = false;
    // 0-based index of the mission being played (the stored "Level").
    int CurrentLevel = 0;
    // One player rig per character, all inactive in the scene; indexed by the stored "Player".
    std::vector<rf::ObjectRef> players;
    // One tower template per mission, of rising difficulty; indexed by CurrentLevel.
    std::vector<rf::ObjectRef> Level;

    // The player was hit: one life less, the damage flash, and the last-life edge at life 1.
    void Score();
    // An enemy died: +10 coins for the run and, at once, for the stored total.
    void AddMoney();
    // Loads the loss scene; nothing is stored.
    void GameOver();
    // Stores the next level and loads the win scene.
    void GameWin();
    // Waits out the start delay, then sets `started`.
    rf::Task DelayStart();

    // The tower template this run builds (after start), or null.
    rf::SceneObject* towerTemplate() const { return towerTemplate_.get(); }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<GameManager>& t) {
        t.field("targets", &GameManager::targets).field("GameEnd", &GameManager::GameEnd);
        t.field("life", &GameManager::life).field("DamageVFX", &GameManager::DamageVFX);
        t.field("coins", &GameManager::coins).field("Health", &GameManager::Health);
        t.field("level", &GameManager::level).field("CoinText", &GameManager::CoinText);
        t.field("Helicopter", &GameManager::Helicopter).field("started", &GameManager::started);
        t.field("CurrentLevel", &GameManager::CurrentLevel);
        t.field("players", &GameManager::players).field("Level", &GameManager::Level);
        t.op("Score", &GameManager::Score).op("AddMoney", &GameManager::AddMoney);
        t.op("GameOver", &GameManager::GameOver).op("GameWin", &GameManager::GameWin);
    }

  private:
    void activatePlayer();
    void buildTower();
    void show(const rf::Ref<rf::UiText>& text, const char* field, const std::string& value) const;

    rf::ObjectRef towerTemplate_;
};
