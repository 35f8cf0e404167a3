/*
 * Holds the default input names, the field tables of the two settings components and the JSON
 * codec for lists of flags. The field tables tie each text name to a member, and the codec lets
 * playersInGame be handled like the other fields. completeInputNames and colorOfPlayer cover lists
 * that are shorter than expected.
 */
#include "modes/player_settings.h"

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace modes {

// The order matters: a name's position is its index, and completeInputNames fills gaps by
// position. Keep the length equal to kInputNameCount.
std::vector<std::string> defaultPlayerCtrlMap() {
    return {"Horizontal",
            "Vertical",
            "LookX",
            "LookY",
            "FireTrigger",
            "Reload",
            "EquipWeapon",
            "Sprint",
            "Aim",
            "ChangeWTrigger",
            "Roll",
            "Use",
            "Crouch",
            "ChangeWeapon",
            "Throw",
            "Fire",
            "Mouse ScrollWheel"};
}

void completeInputNames(std::vector<std::string>& names, std::string_view owner) {
    // Longer lists are left as they are; only missing names are a problem.
    if (names.size() >= static_cast<size_t>(kInputNameCount)) {
        return;
    }
    rf::logWarning(std::string(owner) + ": playerCtrlMap has " + std::to_string(names.size()) +
                   " input names, not " + std::to_string(kInputNameCount) +
                   "; the rest are the defaults");
    const std::vector<std::string> defaults = defaultPlayerCtrlMap();
    // Only the tail is copied: a list of 14 names keeps them and gains entries 14 to 16, "Throw",
    // "Fire" and "Mouse ScrollWheel".
    names.insert(names.end(), defaults.begin() + static_cast<long>(names.size()), defaults.end());
}

rf::Color VexPlayerSettings::colorOfPlayer(int playerNmb) const {
    // Player 1 reads entry 0. Player 0 gives -1, and player 5 of a four-colour list gives 4; both
    // end up white.
    const int i = playerNmb - 1;
    return i >= 0 && i < static_cast<int>(playerColor.size()) ? playerColor[i] : rf::Color::white();
}

void VexPlayerSettings::describe(rf::TypeBuilder<VexPlayerSettings>& t) {
    using S = VexPlayerSettings;
    t.field("playerName", &S::playerName).field("playerCtrlMap", &S::playerCtrlMap);
    t.field("useLives", &S::useLives).field("livesPerPlayer", &S::livesPerPlayer);
    t.field("UnselectedTextColor", &S::UnselectedTextColor);
    t.field("SelectedTextColor", &S::SelectedTextColor);
    t.field("TypeSelected", &S::TypeSelected);
    t.field("availableCharacters", &S::availableCharacters);
    t.field("selectedCharacters", &S::selectedCharacters);
    t.field("playersInGame", &S::playersInGame).field("finalPlayerCount", &S::finalPlayerCount);
    t.field("GameType", &S::GameType);
    t.field("useSinglePlayerColor", &S::useSinglePlayerColor);
    t.field("singlePlayerColor", &S::singlePlayerColor);
    t.field("useCoopPlayerColor", &S::useCoopPlayerColor);
    t.field("coopPlayerColor", &S::coopPlayerColor);
    t.field("playerColor", &S::playerColor).field("teamColor", &S::teamColor);
    t.field("AlwaysShowPickups", &S::AlwaysShowPickups);
    t.field("ActivePickupColor", &S::ActivePickupColor);
    t.field("InactivePickupColor", &S::InactivePickupColor);
    t.field("showPickupText", &S::showPickupText).field("PickupTextColor", &S::PickupTextColor);
}

void VexLevelSettings::describe(rf::TypeBuilder<VexLevelSettings>& t) {
    using S = VexLevelSettings;
    t.field("selectRandomLevel", &S::selectRandomLevel).field("actualLevel", &S::actualLevel);
    t.field("availableSinglePlayerLevels", &S::availableSinglePlayerLevels);
    t.field("availableCoopLevels", &S::availableCoopLevels);
    t.field("availableMultiplayerLevels", &S::availableMultiplayerLevels);
    t.field("availableSurvivalLevels", &S::availableSurvivalLevels);
    t.field("availableTowerDefenseLevels", &S::availableTowerDefenseLevels);
}

}  // namespace modes

namespace rf {

// Reads the whole list even when an element fails, so every bad entry is visited; the failed ones
// count against the result.
bool FieldCodec<std::vector<bool>>::read(const nlohmann::json& j, std::vector<bool>& out,
                                         FieldContext& c) {
    if (!j.is_array()) {
        c.fail("an array of booleans");
        return false;
    }
    // Discards the old contents, so the list takes the length of the JSON array.
    out.assign(j.size(), false);
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        c.push(i);
        // A real bool is needed, because an element of std::vector<bool> cannot be bound to a bool
        // reference.
        bool value = false;
        // The read stands left of `&& ok`, so it still runs after an earlier failure.
        ok = FieldCodec<bool>::read(j[i], value, c) && ok;
        out[i] = value;
        c.pop();
    }
    return ok;
}

void FieldCodec<std::vector<bool>>::dump(const std::vector<bool>& v, nlohmann::json& j) {
    // Starting from an array makes an empty list come out as [] and not as null.
    j = nlohmann::json::array();
    for (const bool b : v) {
        j.push_back(b);
    }
}

}  // namespace rf
