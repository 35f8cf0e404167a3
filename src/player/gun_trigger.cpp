#include "player/gun_trigger.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "player/player_gun.h"

namespace player {

bool GunTrigger::pulled() {
    const GunDescription::Trigger& d = gun_.description.trigger;
    bool pulled = false;
    switch (d.kind) {
        case TriggerKind::ButtonHeld:
            pulled = gun_.shootbtn->Pressed;
            break;
        case TriggerKind::ButtonTapped: {
            ShootButton& button = *gun_.shootbtn;
            if (!(button.Clicked && gun_.fireConditionsHold())) {
                return false;
            }
            button.Clicked = false;
            return !d.rateLimited || rateAllows();
        }
        case TriggerKind::PrimaryHeld:
            pulled = rf::Input::primaryPointer().held;
            break;
        case TriggerKind::PrimaryPressed:
            pulled = rf::Input::primaryPointer().pressed;
            break;
    }
    return pulled && gun_.fireConditionsHold() && (!d.rateLimited || rateAllows());
}

bool GunTrigger::rateAllows() const {
    // A rate of 0 (or less) would ask for an infinite wait: such a gun never fires.
    return gun_.fireRate > 0 && (rf::Time::time() - gun_.lastFired) > 1.0f / gun_.fireRate;
}

}  // namespace player
