/*
 * Turns the state of the on-screen button into a yes or no for this frame's shot. arm() notes the
 * press count at creation; pulled() compares against it or reads the held or tapped flag, and
 * tests the gun's state before the rate.
 */
#include "player/gun_trigger.h"

#include "platform/core/time.h"
#include "player/player_gun.h"

namespace player {

void GunTrigger::arm() {
    if (const ShootButton* button = gun_.shootbtn.get()) {
        seenPresses_ = button->presses();
    }
}

bool GunTrigger::pulled() {
    ShootButton& button = *gun_.shootbtn;
    const GunDescription::Trigger& d = gun_.description.trigger;
    switch (d.kind) {
        case TriggerKind::ButtonHeld:
            return button.Pressed && gun_.fireConditionsHold() && (!d.rateLimited || rateAllows());
        case TriggerKind::ButtonTapped:
            if (!(button.Clicked && gun_.fireConditionsHold())) {
                return false;
            }
            button.Clicked = false;
            return !d.rateLimited || rateAllows();
        case TriggerKind::ButtonPressed: {
            // Only a difference counts, so two presses between two calls still make one shot.
            const bool pressed = button.presses() != seenPresses_;
            seenPresses_ = button.presses();
            return pressed && gun_.fireConditionsHold() && (!d.rateLimited || rateAllows());
        }
    }
    return false;
}

// At 10 shots per second the wait is 0.1 s, and exactly 0.1 s is still too early. lastFired starts
// at 0, so the first shot also waits, counted from time 0.
bool GunTrigger::rateAllows() const {
    // A rate of 0 (or less) would ask for an infinite wait: such a gun never fires.
    return gun_.fireRate > 0 && (rf::Time::time() - gun_.lastFired) > 1.0f / gun_.fireRate;
}

}  // namespace player
