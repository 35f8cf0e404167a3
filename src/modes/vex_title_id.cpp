/*
 * Plays a scale curve on a menu entry and passes clicks to the menu that lists it. StartAnim only
 * arms the state; onFrame advances the timer and applies the curve to the scale recorded at
 * creation.
 */
#include "modes/vex_title_id.h"

#include <algorithm>
#include <vector>

#include "modes/vex_main_menu.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace modes {

void VexTitleID::StartAnim() {
    animate = true;
    timer = 0;
}

void VexTitleID::onCreate() {
    initialScale = transform().localScale();
}

void VexTitleID::onFrame() {
    // Without keys a curve reads 0 everywhere: no curve means no animation, not a vanished entry.
    if (!animate || scaleCurve.keys.empty()) {
        return;
    }
    timer += rf::Time::deltaTime();
    // Starts from initialScale each time, so frames don't compound. With animationSpeed 2, a timer
    // of 0.5 reads the curve at 1.
    transform().setLocalScale(initialScale * scaleCurve.evaluate(timer * animationSpeed));
}

void VexTitleID::onPointerClick(const rf::PointerEvent&) {
    std::vector<VexMainMenu*> menus;
    object().scene().findComponents(menus);
    // The entry holds no reference to its menu, so it looks for the first one listing it; an entry
    // in no list ignores the click.
    for (VexMainMenu* menu : menus) {
        if (std::find(menu->actualMenus.begin(), menu->actualMenus.end(), object().ref()) !=
            menu->actualMenus.end()) {
            menu->ChooseEntry(menuID);
            return;
        }
    }
}

void VexTitleID::describe(rf::TypeBuilder<VexTitleID>& t) {
    t.field("menuID", &VexTitleID::menuID).field("scaleCurve", &VexTitleID::scaleCurve);
    t.field("animationSpeed", &VexTitleID::animationSpeed).field("animate", &VexTitleID::animate);
    t.field("timer", &VexTitleID::timer).field("initialScale", &VexTitleID::initialScale);
    t.op("StartAnim", &VexTitleID::StartAnim);
}

}  // namespace modes
