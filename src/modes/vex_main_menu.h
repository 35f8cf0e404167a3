// VexMainMenu: the toolkit's title menu. At creation it clones its entry template (`menuText`, a
// UI text carrying a VexTitleID) once per `menus` text, each `menusOffset` canvas units below the
// one before, and selects the first. Player 1's vertical input moves the selection one entry per
// push (up goes to the previous entry; both ends wrap); the pointer moving over an entry selects
// it. "Use" pressed, "Fire" held or `submitInput` pressed (the menus' "Submit": Return on a
// keyboard) chooses the selected entry: entries 0-4 set the shared settings' TypeSelected (single
// player, co-op, deathmatch, survival, tower defense) and every entry loads its scene of
// `levelsToLoad`. A tap or click on an entry chooses that entry.
//
// Input names are the first player's of `playerCtrlMap` (index 1 vertical, 11 use, 15 fire),
// taken from the settings at creation. A menu without entries or without a template builds
// nothing and ignores input.
//
// By name: ChangeSelection (int), ChangeSelectionMouse (int), GetMenuSelected, ChooseEntry (int).
#pragma once

#include <string>
#include <vector>

#include "modes/player_settings.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"

namespace modes {

class VexMainMenu : public rf::Component {
  public:
    rf::Ref<VexPlayerSettings> playersSettings;
    std::vector<std::string> levelsToLoad;   // scene of each entry
    std::vector<std::string> menus;          // text of each entry
    std::vector<rf::ObjectRef> actualMenus;  // the entries made at creation
    float menusOffset = 100;                 // canvas units between entries
    rf::ObjectRef menuText;                  // entry template: UI text with a VexTitleID
    int menuSelected = 0;                    // index of the selected entry
    std::vector<std::string> playerCtrlMap;  // base input names (see VexPlayerSettings)
    bool m_isAxisInUse = false;              // the vertical input has stepped, not yet released
    rf::Ref<rf::Camera> menuCamera;          // pointer rays for entries placed in the world
    std::string submitInput = "Submit";      // also chooses; empty: only "Use" and "Fire"

    VexMainMenu();

    void ChangeSelection(int value);
    void ChangeSelectionMouse(int value);
    void GetMenuSelected();
    // Selects entry `index` and chooses it (a pointer click on an entry).
    void ChooseEntry(int index);

    void onCreate() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexMainMenu>& t);

  private:
    void recolour(int index, bool selected);
    void followPointer();
    void choose();
    const std::string& inputName(size_t index) const;

    bool built_ = false;
    bool pointerSeen_ = false;
    rf::Vec2 lastPointer_;
};

}  // namespace modes
