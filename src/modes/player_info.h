// VexPlayerInfo: the record of player 1 that carries health, weapons, ammunition, grenades,
// lives and the continue point from one level or attempt to the next. The first instance
// becomes `player1` and survives scene loads; any later one (a level scene that places another)
// removes its own object at the end of the frame, so `player1` keeps its values.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexPlayerInfo : public rf::Component {
  public:
    // The surviving record; empty until the first instance is created.
    inline static rf::Ref<VexPlayerInfo> player1;

    int playerNumber = 0;
    bool usingJoystick = false;
    rf::Vec3 lastPlayerPosition;  // the continue point
    std::string playerName = "none";
    int lives = 0;
    int health = 100;
    int actualHealth = 100;
    int maxWeaponCount = 2;
    std::vector<int> weapons;       // weapon type numbers (indices into the weapon list)
    std::vector<int> weaponsAmmo;   // bullets in each slot's clip
    std::vector<int> weaponsClips;  // spare clips of each slot
    std::vector<rf::ObjectRef> grenadeType;
    int grenades = 0;
    bool loadPrevSettings = false;  // a continue or level change is pending
    int lastObjectiveActive = 0;

    void onCreate() override;

    static void describe(rf::TypeBuilder<VexPlayerInfo>& t);
};

}  // namespace modes
