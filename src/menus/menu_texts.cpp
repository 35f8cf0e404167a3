#include "menus/menu_texts.h"

namespace menus {
namespace {

// prefix followed by n in decimal.
std::string withNumber(const char* prefix, int64_t n) {
    std::string text = prefix;
    text += std::to_string(n);
    return text;
}

}  // namespace

std::string missionText(int64_t missionNumber) {
    return withNumber("MISSION: ", missionNumber);
}

std::string coinsText(int64_t coins) {
    return withNumber("$", coins);
}

}  // namespace menus
