// Registers the animation area's components with the type registry: Animator and ClipPlayer.
// The application calls it once, before any scene data is read.
#pragma once

namespace rf {

void registerAnimationTypes();

}  // namespace rf
