// Registers the top-down character's components (and the camera rig and settings they name).
#pragma once

namespace toolkit {
void registerCharacterTypes();
}
