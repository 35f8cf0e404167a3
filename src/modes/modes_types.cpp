/*
 * Fills the global type registry with the component classes of the modes folder, each paired with
 * a text name. All the work is done by one function, which first has the render and UI types
 * registered and then adds its own. It must be called explicitly, because nothing here registers
 * itself at start-up.
 */
#include "modes/modes_types.h"

#include "modes/player_info.h"
#include "modes/player_settings.h"
#include "modes/vex_demo.h"
#include "modes/vex_door_manager.h"
#include "modes/vex_end_level_zone.h"
#include "modes/vex_environment_zone.h"
#include "modes/vex_game_setup.h"
#include "modes/vex_hud_animate_color.h"
#include "modes/vex_hud_lerp_bar.h"
#include "modes/vex_light_animator.h"
#include "modes/vex_light_curve_animator.h"
#include "modes/vex_main_menu.h"
#include "modes/vex_mode_label.h"
#include "modes/vex_objective.h"
#include "modes/vex_objectives_manager.h"
#include "modes/vex_player_follow_camera.h"
#include "modes/vex_player_selection.h"
#include "modes/vex_reach_target.h"
#include "modes/vex_shadow_text.h"
#include "modes/vex_survival_waves.h"
#include "modes/vex_title_id.h"
#include "modes/vex_tower_defense_rules.h"
#include "modes/vex_transform_helpers.h"
#include "modes/vex_usable_device.h"
#include "platform/core/type_registry.h"
#include "platform/render/render_registration.h"
#include "platform/ui/ui_types.h"

// A new component class needs its header included above and a line here. The compiler does not
// notice a forgotten one.
void registerModesTypes() {
    // The platform's render and UI types are registered from here as well, so a caller needs no
    // separate calls for them.
    rf::registerRenderTypes();
    rf::registerUiTypes();
    rf::TypeRegistry& r = rf::TypeRegistry::global();
    // The string is written out by hand and is independent of the C++ name: renaming a class
    // leaves the registered name as it was.
    r.add<modes::VexLightAnimator>("VexLightAnimator");
    r.add<modes::VexLightCurveAnimator>("VexLightCurveAnimator");
    r.add<modes::VexHUDAnimateImageColor>("VexHUDAnimateImageColor");
    r.add<modes::VexHUDAnimateTextColor>("VexHUDAnimateTextColor");
    r.add<modes::VexHUDLerpBar>("VexHUDLerpBar");
    r.add<modes::VexShadowText>("VexShadowText");
    r.add<modes::VexLookToCamera>("VexLookToCamera");
    r.add<modes::VexAutoRotate>("VexAutoRotate");
    r.add<modes::VexCopyPosition>("VexCopyPosition");
    r.add<modes::VexDebugTime>("VexDebugTime");
    // The shared settings are components on template objects, so they are registered like those
    // placed in a scene.
    r.add<modes::VexPlayerSettings>("VexPlayerSettings");
    r.add<modes::VexLevelSettings>("VexLevelSettings");
    r.add<modes::VexPlayerInfo>("VexPlayerInfo");
    r.add<modes::VexDoorManager>("VexDoorManager");
    r.add<modes::VexNavigationObstacle>("VexNavigationObstacle");
    r.add<modes::VexUsableDevice>("VexUsableDevice");
    r.add<modes::VexEnvironmentZone>("VexEnvironmentZone");
    r.add<modes::VexObjectivesManager>("VexObjectivesManager");
    r.add<modes::VexObjective>("VexObjective");
    r.add<modes::VexReachTarget>("VexReachTarget");
    r.add<modes::VexEndLevelZone>("VexEndLevelZone");
    // A wave and the set that lists the waves are separate components, so both need an entry.
    r.add<modes::VexSurvivalWave>("VexSurvivalWave");
    r.add<modes::VexSurvivalWavesSetup>("VexSurvivalWavesSetup");
    r.add<modes::VexGameSetup>("VexGameSetup");
    r.add<modes::VexTowerDefenseRules>("VexTowerDefenseRules");
    r.add<modes::VexMainMenu>("VexMainMenu");
    r.add<modes::VexTitleID>("VexTitleID");
    r.add<modes::VexPlayerSelection>("VexPlayerSelection");
    r.add<modes::VexDemoLoad>("VexDemoLoad");
    r.add<modes::VexDemoControl>("VexDemoControl");
    r.add<modes::VexModeLabel>("VexModeLabel");
    r.add<modes::VexPlayerFollowCamera>("VexPlayerFollowCamera");
}
