/*
 * Moves a highlighted focus over a menu's buttons from named actions or a gamepad stick, and
 * clicks the focused or the back button. The enabled menus share one list, and a menu reads input
 * only while no other in it has a higher order. Focus changes go through setFocus, which keeps the
 * highlight and the one saved colour matched to the focused button.
 */
#include "menus/menu_focus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input/gamepad.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr float kFocusScale = 1.08f;
constexpr float kStickThreshold = 0.5f;

// Created on first use, so it is ready whichever menu is enabled first. It holds plain pointers,
// which onDisable must remove.
std::vector<MenuFocus*>& liveFoci() {
    static std::vector<MenuFocus*> all;
    return all;
}

bool usable(const rf::SceneObject* o) {
    if (o == nullptr || o->destroyed() || !o->activeInHierarchy()) {
        return false;
    }
    const rf::UiButton* b = o->getComponent<rf::UiButton>();
    return b != nullptr && b->enabled() && b->interactable;
}

// Moves each channel 35 % of the way to 1 and keeps alpha: 0.4 becomes 0.61, and 1 stays 1.
rf::Color brighter(rf::Color c) {
    return {c.r + (1 - c.r) * 0.35f, c.g + (1 - c.g) * 0.35f, c.b + (1 - c.b) * 0.35f, c.a};
}

}  // namespace

void MenuFocus::onEnable() {
    liveFoci().push_back(this);
}

void MenuFocus::onDisable() {
    std::erase(liveFoci(), this);
    // Gives the button its normal scale and colour back before the menu goes out of use.
    setFocus(nullptr);
}

bool MenuFocus::onTop() const {
    // Only a strictly higher order blocks this menu; menus of equal order do not block each other.
    return std::none_of(liveFoci().begin(), liveFoci().end(),
                        [this](const MenuFocus* f) { return f != this && f->order > order; });
}

rf::Vec2 MenuFocus::wantedMove() {
    const rf::InputState& s = rf::inputSystem()->state();
    // Each button counts as 0 or 1, so opposite directions pressed in the same frame cancel out.
    rf::Vec2 move{float(s.buttonDown("MenuRight")) - float(s.buttonDown("MenuLeft")),
                  float(s.buttonDown("MenuUp")) - float(s.buttonDown("MenuDown"))};
    // The left stick moves one step each time it is pushed out past half way.
    rf::Vec2 stick;
    for (int slot = 0; slot < rf::kMaxGamepads; ++slot) {
        stick.x += s.gamepadAxis(slot, rf::GamepadAxis::LeftX);
        // Subtracted to make up positive, as for MenuUp above.
        stick.y -= s.gamepadAxis(slot, rf::GamepadAxis::LeftY);
    }
    const bool out = std::max(std::abs(stick.x), std::abs(stick.y)) >= kStickThreshold;
    if (out && !stickWasOut_) {
        move += std::abs(stick.x) > std::abs(stick.y) ? rf::Vec2{std::copysign(1.0f, stick.x), 0}
                                                      : rf::Vec2{0, std::copysign(1.0f, stick.y)};
    }
    stickWasOut_ = out;
    return move;
}

void MenuFocus::onFrame() {
    if (rf::inputSystem() == nullptr || !onTop()) {
        return;
    }
    // Drops a button that was hidden or disabled since the last frame, before Submit could click
    // it.
    if (!usable(focused.get())) {
        setFocus(nullptr);
    }
    const rf::InputState& s = rf::inputSystem()->state();
    const rf::Vec2 move = wantedMove();
    // At most one action runs per frame, and a move takes precedence over Submit and Cancel.
    if (move.x != 0 || move.y != 0) {
        moveFocus(move);
    } else if (s.buttonDown("Submit") && focused.get() != nullptr) {
        click(*focused.get());
    } else if (s.buttonDown("Cancel") && usable(backButton.get())) {
        click(*backButton.get());
    }
}

void MenuFocus::moveFocus(rf::Vec2 direction) {
    rf::UiSystem* ui = rf::uiSystem();
    if (ui == nullptr) {
        return;
    }
    std::vector<rf::UiButton*> buttons;
    // The search covers the whole scene; the loop below keeps only usable buttons under this
    // menu's own object.
    object().scene().findComponents(buttons);
    rf::SceneObject* from = focused.get();
    if (from == nullptr && usable(first.get())) {
        setFocus(first.get());
        return;
    }
    rf::UiBox fromRect;
    const bool haveFrom = from != nullptr && ui->screenRectOf(*from, fromRect);
    rf::SceneObject* best = nullptr;
    float bestScore = 0;
    for (rf::UiButton* b : buttons) {
        rf::SceneObject& o = b->object();
        rf::UiBox rect;
        if (&o == from || !usable(&o) || !o.isDescendantOf(object()) ||
            !ui->screenRectOf(o, rect)) {
            continue;
        }
        float score = 0;
        if (haveFrom) {
            const rf::Vec2 d = rect.center() - fromRect.center();
            // along is the travel in the wanted direction and across the sideways offset, which
            // counts double. Moving right, a button at (100, 0) scores 100 and one at (60, 40)
            // scores 60 + 80 = 140, so the aligned one wins although it is farther away.
            const float along = d.x * direction.x + d.y * direction.y;
            if (along <= 1) {
                continue;  // not in that direction
            }
            const float across = std::abs(d.x * direction.y - d.y * direction.x);
            score = along + 2 * across;
        } else {
            // The first move focuses the button nearest the top-left.
            score = -rect.center().y * 4 + rect.center().x;
        }
        if (best == nullptr || score < bestScore) {
            best = &o;
            bestScore = score;
        }
    }
    if (best != nullptr) {
        setFocus(best);
    }
}

void MenuFocus::setFocus(rf::SceneObject* button) {
    // The old button is restored first, because focusedColor_ holds a single colour and is
    // overwritten below. Focusing the same button again skips both blocks, so it is not brightened
    // twice.
    if (rf::SceneObject* old = focused.get(); old != nullptr && old != button) {
        old->transform().setLocalScale({1, 1, 1});
        if (rf::UiImage* image = old->getComponent<rf::UiImage>()) {
            image->color = focusedColor_;
        }
    }
    if (button != nullptr && button != focused.get()) {
        button->transform().setLocalScale({kFocusScale, kFocusScale, 1});
        if (rf::UiImage* image = button->getComponent<rf::UiImage>()) {
            focusedColor_ = image->color;
            image->color = brighter(image->color);
        }
    }
    focused = button;
}

void MenuFocus::click(rf::SceneObject& button) {
    if (rf::UiButton* b = button.getComponent<rf::UiButton>()) {
        b->click();
    }
}
