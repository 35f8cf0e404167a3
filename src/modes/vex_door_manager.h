// VexDoorManager: a sliding door on a trigger volume. It opens while a fighter (a "Player",
// "Enemy" or "AIPlayer" collider, each by its switch) stands in the volume and closes when one
// leaves; the one still inside reopens it at the next physics step. Its leaves slide to local x
// DoorX and back, covering frame time x DoorSpeed of the remaining distance each frame. A locked
// door (IsActive false) stays shut; its panels' "_EmissionColor" and its lights show the state,
// and a device's key colours them while it is locked.
//
// Navigation: a leaf with a VexNavigationObstacle blocks paths exactly while the door is locked.
//
// By name: SetActive (toggles locked), SetKeyColors (int key type of VexUsableDevice),
// ResetActiveColor.
#pragma once

#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace modes {

class VexDoorManager : public rf::Component {
  public:
    bool IsActive = true;
    std::vector<rf::ObjectRef> TargetGameObjects;  // the leaves
    float DoorX = 1;
    float DoorSpeed = 2;
    bool AffectCharacters = true;
    bool AffectBullets = false;  // kept as data; bullets never open a door
    bool AffectEnemys = true;
    bool AffectFriendlyAI = true;
    bool Action = false;  // open: someone is inside
    rf::AudioClipRef DoorSlideSFX;
    rf::Ref<rf::AudioSource> Audio;
    std::vector<rf::Ref<rf::MeshRenderer>> DoorPanels;
    int materialSlot = 0;  // the renderers have one material; kept as data
    std::vector<rf::Ref<rf::Light>> PanelLights;
    rf::Color ActiveColor = rf::Color::green();
    rf::Color InactiveColor = rf::Color::green() * 0.25f;
    rf::Color ActualColor = rf::Color::green();
    rf::Color LightActualColor = rf::Color::green();
    rf::Color LightActiveColor = rf::Color::clear();
    rf::Color LightInactiveColor = rf::Color::clear();
    rf::Color LightLockedColor = rf::Color::clear();

    void SetActive();
    void SetKeyColors(int KeyType);
    void ResetActiveColor() { SetPanelColors(); }
    void SetPanelColors();
    void SetNavigationCarve();

    void onStart() override;
    void onFrame() override;
    void onTriggerStay(rf::Collider& other) override;
    void onTriggerExit(rf::Collider& other) override;

    static void describe(rf::TypeBuilder<VexDoorManager>& t);

  private:
    bool opensFor(const rf::SceneObject& fighter) const;
    void playSlide();
};

// Marks a door leaf as a navigation obstacle. While `carving`, its solid `blocker` (a box
// collider below the leaf that the navigation surface builds from) is on and the surface is
// rebuilt, so navigating characters route around the shut door.
class VexNavigationObstacle : public rf::Component {
  public:
    bool carving = false;
    rf::ObjectRef blocker;
    rf::ObjectRef surface;  // the object with the navigation surface to rebuild

    void setCarving(bool on);

    static void describe(rf::TypeBuilder<VexNavigationObstacle>& t) {
        t.field("carving", &VexNavigationObstacle::carving);
        t.field("blocker", &VexNavigationObstacle::blocker);
        t.field("surface", &VexNavigationObstacle::surface);
    }
};

}  // namespace modes
