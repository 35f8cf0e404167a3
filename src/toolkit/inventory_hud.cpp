// VexTopDownCharInventory: the heads-up display (layout per player and split screen, health
// bar, damage overlay and flash, colour bar) and the per-frame and late work.
#include <cmath>

#include "enemies/top_down_camera.h"
#include "modes/player_settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

namespace {

// A HUD element's place in its parent: the rectangle's anchored position for UI elements, the
// transform's local position otherwise.
rf::Vec2 localPlace(rf::SceneObject& o) {
    if (auto* rect = o.getComponent<rf::UiRect>()) {
        return rect->anchoredPosition;
    }
    const rf::Vec3 p = o.transform().localPosition();
    return {p.x, p.y};
}

void setLocalPlace(rf::SceneObject& o, rf::Vec2 p) {
    if (auto* rect = o.getComponent<rf::UiRect>()) {
        rect->anchoredPosition = p;
        return;
    }
    o.transform().setLocalPosition({p.x, p.y, 0});
}

// Lays every element of a HUD canvas out inside one camera's viewport instead of the whole screen:
// anchors are shares of the screen, so mapping them into the viewport keeps each element's own
// margins and size, on any screen shape.
void fitToViewport(rf::SceneObject& canvas, const rf::ViewportRect& v) {
    // For a viewport with x 0.5 and width 0.5, an anchor of 0.25 becomes 0.625 and an anchor of 1
    // stays 1.
    auto into = [&v](rf::Vec2 a) { return rf::Vec2{v.x + a.x * v.width, v.y + a.y * v.height}; };
    // Only direct children are remapped, since deeper elements are laid out within their own
    // parents.
    for (size_t i = 0; i < canvas.childCount(); ++i) {
        if (auto* rect = canvas.child(i)->getComponent<rf::UiRect>()) {
            rect->anchorMin = into(rect->anchorMin);
            rect->anchorMax = into(rect->anchorMax);
        }
    }
}

// The search includes the object itself and gives nullptr for a null start or when no ancestor has
// a Canvas.
rf::SceneObject* canvasAbove(rf::SceneObject* o) {
    while (o && !o->getComponent<rf::Canvas>()) {
        o = o->parent();
    }
    return o;
}

}  // namespace

void VexTopDownCharInventory::setImageAlpha(const rf::ObjectRef& image, float alpha) {
    if (!image) {
        return;
    }
    if (auto* ui = image->getComponent<rf::UiImage>()) {
        // The tint is reset to white along with the alpha, so a colour set on the image elsewhere
        // is lost.
        ui->color = {1, 1, 1, alpha};
    }
}

// Run this once per HUD: the panel's position or scale and the canvas anchors are changed relative
// to their current values, so a second run would apply the shift or shrink again.
void VexTopDownCharInventory::InitializeHUD() {
    setImageAlpha(HUDDamageFullScreen, 0);
    const VexTopDownCharController* controller = charController.get();
    const int player = controller ? controller->playerNmb : 0;
    // Player numbers start at 1. This return also covers a missing controller, which the code
    // below uses without a further check.
    if (player < 1) {
        return;
    }
    rf::SceneObject* panel = HUDWeaponBulletsBar ? HUDWeaponBulletsBar->parent() : nullptr;
    if (!splitScreen) {
        if (panel) {
            const rf::Vec2 p = localPlace(*panel);
            // With an offset of 200, player 1 stays in place and player 3 moves by 400.
            setLocalPlace(*panel,
                          {p.x + multiplayerHUDOffset * static_cast<float>(player - 1), p.y});
        }
    } else {
        if (panel) {
            panel->transform().setLocalScale(panel->transform().localScale() * splitScaleFactor);
        }
        const rf::Camera* view =
            controller->CamScript ? controller->CamScript->rigCamera() : nullptr;
        // Without a weapon panel, the damage overlay serves to find the canvas.
        rf::SceneObject* canvas = canvasAbove(panel ? panel : HUDDamageFullScreen.get());
        if (view && canvas) {
            fitToViewport(*canvas, view->viewport);
        }
        // Players after the first have their rig's audio listener switched off, so that the rigs
        // do not all listen at once.
        if (player > 1 && controller->CamScript) {
            if (auto* listener =
                    controller->CamScript->object().getComponentInChildren<rf::AudioListener>(
                        true)) {
                listener->setEnabled(false);
            }
        }
    }
    if (HUDColorBar && controller->playerSettings) {
        if (auto* image = HUDColorBar->getComponent<rf::UiImage>()) {
            image->color = controller->playerSettings->colorOfPlayer(player);
        }
    }
}

// Only stores the values; the layout changes when InitializeHUD next reads them.
void VexTopDownCharInventory::SetSplitScreen(bool active, int tPlayers) {
    splitScreen = active;
    totalPlayers = tPlayers;
}

void VexTopDownCharInventory::DestroyHUD() {
    // The weapon HUD is stopped before its elements are destroyed.
    stopWeaponHud();
    if (HUDDamageFullScreen && HUDDamageFullScreen->parent()) {
        rf::destroy(*HUDDamageFullScreen->parent());
    }
    if (HUDWeaponPicture && HUDWeaponPicture->parent() && HUDWeaponPicture->parent()->parent()) {
        rf::destroy(*HUDWeaponPicture->parent()->parent());
    }
}

void VexTopDownCharInventory::updateDamageFlash() {
    if (!Damaged || MeshRenderers.empty()) {
        return;
    }
    // Each frame removes a share of what is left: at 0.02 s the share is 0.2, so 1 falls to 0.8
    // and then 0.64.
    DamagedTimer = rf::lerp(DamagedTimer, 0.0f, rf::Time::deltaTime() * 10);
    // Such a fade only creeps towards zero, so it is snapped there. The loop and the overlay below
    // still receive that final 0, which leaves no faint tint behind.
    if (rf::approximately(DamagedTimer, 0)) {
        DamagedTimer = 0;
        Damaged = false;
    }
    for (const auto& r : MeshRenderers) {
        if (rf::MeshRenderer* mesh = r.get()) {
            if (mesh->hasProperty("_DamageFX")) {
                mesh->setFloat("_DamageFX", DamagedTimer);
            }
        }
    }
    // The overlay peaks at half the flash strength: a timer of 1 gives an alpha of 0.5.
    setImageAlpha(HUDDamageFullScreen, DamagedTimer * 0.5f);
}

void VexTopDownCharInventory::onFrame() {
    updateDamageFlash();
}

// This work comes in the late step, so it sees what the onFrame calls of the same frame have
// changed.
void VexTopDownCharInventory::onLateFrame() {
    updateCompass();
    aimWeaponArm();
}

}  // namespace toolkit
