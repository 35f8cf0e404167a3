// LocalPlayers: the up to four local players of a toolkit arena without a game setup. Player 1's
// character plays from the start (keyboard and mouse, or the first gamepad); the characters of
// players 2-4 wait inactive until a gamepad is in their slot (a pad plugged in takes the lowest
// free slot, so it joins as the next free player; the scene keeps them inactive). A pad pulled out
// leaves its player standing idle: its inputs read neutral. Player 1 aims with the right stick
// while the first pad is in, else with the pointer (as its K key would switch). Every frame the
// shared multiplayer camera is given the living characters that play.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace enemies {
class VexTopDownMutiplayerCam;
}

namespace toolkit {

class LocalPlayers : public rf::Component {
  public:
    std::vector<rf::ObjectRef> characters;  // players 1-4, in order
    rf::Ref<enemies::VexTopDownMutiplayerCam> sharedCamera;
    int playing = 0;  // characters in play

    void onFrame() override;

    static void describe(rf::TypeBuilder<LocalPlayers>& t);

  private:
    void followPlayers();
    std::vector<rf::ObjectRef> followed_;
    bool firstPadIn_ = false;
};

}  // namespace toolkit
