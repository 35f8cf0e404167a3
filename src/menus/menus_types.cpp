/*
 * Fills the global type registry with the engine's UI, audio, render and service types and then
 * with the components of the menu side. Each component is listed by hand under a string name, so a
 * new one needs its header included above and its own add line below.
 */
#include "menus/menus_types.h"

#include "menus/ad_placements.h"
#include "menus/ads_start.h"
#include "menus/back_anim.h"
#include "menus/character.h"
#include "menus/character_manager.h"
#include "menus/character_scroller.h"
#include "menus/coin_manager.h"
#include "menus/menu_focus.h"
#include "menus/menu_manager.h"
#include "menus/rebind_button.h"
#include "menus/scene_link.h"
#include "menus/settings_panel.h"
#include "menus/shop_character_label.h"
#include "menus/shop_manager.h"
#include "menus/sound_manager.h"
#include "menus/sound_switch_label.h"
#include "menus/startup_screen.h"
#include "menus/ui_manager.h"
#include "platform/audio/audio_registration.h"
#include "platform/render/render_registration.h"
#include "platform/services/service_panel.h"
#include "platform/ui/ui_types.h"

void registerMenuTypes() {
    rf::registerUiTypes();
    rf::registerAudioTypes();
    rf::registerRenderTypes();
    rf::registerServiceTypes();
    rf::TypeRegistry& r = rf::TypeRegistry::global();
    r.add<MenuManager>("MenuManager");
    r.add<UIManager>("UIManager");
    r.add<ShopManager>("ShopManager");
    r.add<BackAnim>("BackAnim");
    r.add<SoundSwitchLabel>("SoundSwitchLabel");
    r.add<Character>("Character");
    r.add<CharacterManager>("CharacterManager");
    r.add<CharacterScroller>("CharacterScroller");
    r.add<ShopCharacterLabel>("ShopCharacterLabel");
    // The name is a plain string that nothing checks against the class. A namespace is written
    // with a dot, so Kopa::CoinManager is registered as "Kopa.CoinManager", and the odd lower-case
    // names below match their classes letter for letter.
    r.add<Kopa::CoinManager>("Kopa.CoinManager");
    r.add<Kopa::SoundManager>("Kopa.SoundManager");
    r.add<adsstart>("adsstart");
    r.add<bannerset>("bannerset");
    r.add<LumoShowInterstitialAds>("LumoShowInterstitialAds");
    r.add<Banner>("Banner");
    r.add<Interstitial>("Interstitial");
    r.add<Splash>("Splash");
    r.add<StartupScreen>("StartupScreen");
    r.add<SettingsPanel>("SettingsPanel");
    r.add<RebindButton>("RebindButton");
    r.add<SceneLink>("SceneLink");
    r.add<MenuFocus>("MenuFocus");
}
