// VexGameSetup: what the match asks of the objectives manager of single player.
#include "modes/vex_game_setup.h"

namespace modes {

void VexGameSetup::describeObjectivesManager(rf::TypeBuilder<VexGameSetup>& /*t*/) {}

void VexGameSetup::startObjectives() {}

bool VexGameSetup::hasObjectives() const {
    return false;
}

bool VexGameSetup::objectivesOpen() const {
    return false;
}

int VexGameSetup::currentObjective() const {
    return 0;
}

void VexGameSetup::resumeObjectivesAt(int /*objective*/) {}

}  // namespace modes
