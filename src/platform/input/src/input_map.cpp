/*
 * Looks inputs up by exact name and builds the names of per-player inputs.
 */
#include "platform/input/input_map.h"

#include <string>

namespace rf {

const NamedInput* InputMap::find(std::string_view name) const {
    for (const NamedInput& input : inputs) {
        if (input.name == name) {
            return &input;
        }
    }
    return nullptr;
}

std::string playerInputName(std::string_view base, int player) {
    std::string name(base);
    // Player 2 of "Fire" gives "Fire2"; player 1 keeps "Fire".
    if (player > 1) {
        name += std::to_string(player);
    }
    return name;
}

}  // namespace rf
