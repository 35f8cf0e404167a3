// VexTopDownCharInventory: the heads-up display (layout per player and split screen, health
// bar, damage overlay and flash, colour bar) and the per-frame and late work.
#include <cmath>

#include "enemies/top_down_camera.h"
#include "modes/player_settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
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

// Where player `player` of `players` puts the weapon panel and how far the damage overlay moves
// (split screen); false for a pair outside the layout.
bool splitLayout(int players, int player, rf::Vec2 p, rf::Vec2 o, rf::Vec2& panel,
                 rf::Vec2& shift) {
    const float hx = o.x / 2, hy = o.y / 2;
    struct Row {
        int players, player;
        rf::Vec2 panel, shift;
    };
    const Row rows[] = {
        {2, 1, {p.x, p.y}, {-hx, 0}},
        {2, 2, {p.x + o.x, p.y}, {hx, 0}},
        {3, 1, {p.x + hx, p.y + o.y}, {0, hy}},
        {3, 2, {p.x, p.y}, {-hx, -hy}},
        {3, 3, {p.x + o.x, p.y}, {hx, -hy}},
        {4, 1, {p.x, p.y + o.y}, {-hx, hy}},
        {4, 2, {p.x + o.x, p.y + o.y}, {hx, hy}},
        {4, 3, {p.x, p.y}, {-hx, -hy}},
        {4, 4, {p.x + o.x, p.y}, {hx, -hy}},
    };
    for (const Row& row : rows) {
        if (row.players == players && row.player == player) {
            panel = row.panel;
            shift = row.shift;
            return true;
        }
    }
    return false;
}

}  // namespace

void VexTopDownCharInventory::setImageAlpha(const rf::ObjectRef& image, float alpha) {
    if (!image) {
        return;
    }
    if (auto* ui = image->getComponent<rf::UiImage>()) {
        ui->color = {1, 1, 1, alpha};
    }
}

void VexTopDownCharInventory::InitializeHUD() {
    setImageAlpha(HUDDamageFullScreen, 0);
    const VexTopDownCharController* controller = charController.get();
    const int player = controller ? controller->playerNmb : 0;
    if (player < 1) {
        return;
    }
    rf::SceneObject* panel = HUDWeaponBulletsBar ? HUDWeaponBulletsBar->parent() : nullptr;
    if (!splitScreen) {
        if (panel) {
            const rf::Vec2 p = localPlace(*panel);
            setLocalPlace(*panel,
                          {p.x + multiplayerHUDOffset * static_cast<float>(player - 1), p.y});
        }
    } else {
        if (panel) {
            panel->transform().setLocalScale(panel->transform().localScale() * splitScaleFactor);
        }
        rf::SceneObject* overlay = HUDDamageFullScreen.get();
        if (overlay && totalPlayers >= 2 && totalPlayers <= 4) {
            rf::Vec3 s = overlay->transform().localScale() * 1.01f;
            s.x *= 0.5f;
            if (totalPlayers > 2) {
                s.y *= 0.5f;
            }
            overlay->transform().setLocalScale(s);
        }
        const rf::Vec2 p = (panel ? localPlace(*panel) : rf::Vec2{}) - splitMargins;
        rf::Vec2 panelAt, shift;
        if (splitLayout(totalPlayers, player, p, splitOff, panelAt, shift)) {
            if (panel) {
                setLocalPlace(*panel, panelAt);
            }
            if (overlay) {
                setLocalPlace(*overlay, localPlace(*overlay) + shift);
            }
        }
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

void VexTopDownCharInventory::SetSplitScreen(bool active, int tPlayers) {
    splitScreen = active;
    totalPlayers = tPlayers;
}

void VexTopDownCharInventory::DestroyHUD() {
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
    DamagedTimer = rf::lerp(DamagedTimer, 0.0f, rf::Time::deltaTime() * 10);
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
    setImageAlpha(HUDDamageFullScreen, DamagedTimer * 0.5f);
}

void VexTopDownCharInventory::onFrame() {
    updateDamageFlash();
}

void VexTopDownCharInventory::onLateFrame() {
    updateCompass();
    aimWeaponArm();
}

}  // namespace toolkit
