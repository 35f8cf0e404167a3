// The settings objects of survival: VexSurvivalWave (one wave: which enemies, how many, the spawn
// pause range) and VexSurvivalWavesSetup (the wave set: the initial wait, the waves in order, how
// many of the last ones repeat, the pause between waves). Both are components on templates, so a
// level names a wave set as {"template": ...} and VexGameSetup reads it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexSurvivalWave : public rf::Component {
  public:
    std::vector<rf::ObjectRef> Enemies;  // templates; one drawn per spawn
    int enemiesCount = 10;               // spawns of the wave, and the deaths that end it
    rf::Vec2 timeBetweenSpawn{0, 3};     // seconds (min, max), drawn once per wave

    static void describe(rf::TypeBuilder<VexSurvivalWave>& t) {
        t.field("Enemies", &VexSurvivalWave::Enemies);
        t.field("enemiesCount", &VexSurvivalWave::enemiesCount);
        t.field("timeBetweenSpawn", &VexSurvivalWave::timeBetweenSpawn);
    }
};

class VexSurvivalWavesSetup : public rf::Component {
  public:
    float initialTimer = 5;  // seconds from match start to the first wave
    std::vector<rf::Ref<VexSurvivalWave>> waves;
    int repeatLastWaves = 1;  // how many of the last waves repeat, 1..waves
    float timeBetweenWaves = 5;
    bool spawnItems = true;            // carried with the set; no rule reads it
    std::vector<rf::ObjectRef> items;  // carried with the set; no rule reads it

    static void describe(rf::TypeBuilder<VexSurvivalWavesSetup>& t) {
        using S = VexSurvivalWavesSetup;
        t.field("initialTimer", &S::initialTimer).field("waves", &S::waves);
        t.field("repeatLastWaves", &S::repeatLastWaves);
        t.field("timeBetweenWaves", &S::timeBetweenWaves);
        t.field("spawnItems", &S::spawnItems).field("items", &S::items);
    }
};

}  // namespace modes
