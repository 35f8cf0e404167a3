// The toolkit's shared settings: VexPlayerSettings (players, input names, lives, colours, the
// chosen mode and characters) and VexLevelSettings (the level scenes of each mode and the current
// level). Each is a component on a template object under assets/templates/toolkit/settings/:
// templates live for the whole application run and are shared by every scene that names them
// ({"template": "toolkit/settings/PlayerSettings"}), so values changed at run time persist until
// the game quits. Nothing of them is written to the preference store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace modes {

// The seventeen base input names of a top-down player, by index; player k > 1 reads each name
// followed by k ("Horizontal" -> "Horizontal2").
inline constexpr int kInputNameCount = 17;
std::vector<std::string> defaultPlayerCtrlMap();
// Fills a list of input names shorter than the seventeen with the default names (a warning
// naming `owner`), so every index reads a name.
void completeInputNames(std::vector<std::string>& names, std::string_view owner);

class VexPlayerSettings : public rf::Component {
  public:
    enum class GameMode : int32_t { SinglePlayer, Cooperative, DeathMatch, Survival, TowerDefense };

    std::vector<std::string> playerName{"Player 1", "Player 2", "Player 3", "Player 4"};
    std::vector<std::string> playerCtrlMap = defaultPlayerCtrlMap();  // 17 base input names
    bool useLives = false;   // lives and continues in single player and co-op
    int livesPerPlayer = 3;  // negative: unlimited
    rf::Color UnselectedTextColor{0.2f, 0.2f, 0.8f, 1};
    rf::Color SelectedTextColor{0.3f, 0.8f, 0.3f, 1};
    GameMode TypeSelected = GameMode::SinglePlayer;  // mode chosen in the title menu
    std::vector<rf::ObjectRef> availableCharacters;  // character templates offered
    std::vector<rf::ObjectRef> selectedCharacters = std::vector<rf::ObjectRef>(4);
    std::vector<bool> playersInGame = std::vector<bool>(4, false);
    int finalPlayerCount = 0;
    int GameType = 0;  // carried for the front end; no rule here reads it
    bool useSinglePlayerColor = false;
    rf::Color singlePlayerColor = rf::Color::white();
    bool useCoopPlayerColor = false;
    std::vector<rf::Color> coopPlayerColor;
    std::vector<rf::Color> playerColor{{0.9f, 0.2f, 0.2f, 1},
                                       {0.2f, 0.45f, 0.95f, 1},
                                       {0.2f, 0.85f, 0.3f, 1},
                                       {0.95f, 0.8f, 0.15f, 1}};
    std::vector<rf::Color> teamColor{{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.45f, 0.95f, 1}};
    bool AlwaysShowPickups = false;
    rf::Color ActivePickupColor{0.2f, 1, 0.2f, 1};
    rf::Color InactivePickupColor{0.3f, 0.3f, 0.3f, 0.4f};
    bool showPickupText = false;
    rf::Color PickupTextColor{0.2f, 1, 0.2f, 1};

    // Negative lives mean no limit.
    bool unlimitedLives() const { return livesPerPlayer < 0; }
    // The colour of player `playerNmb` (1-4); white outside the list.
    rf::Color colorOfPlayer(int playerNmb) const;

    static void describe(rf::TypeBuilder<VexPlayerSettings>& t);
};

class VexLevelSettings : public rf::Component {
  public:
    bool selectRandomLevel = false;  // the selection screen starts a random level of the list
    int actualLevel = 0;             // index of the current level in the current mode's list
    std::vector<std::string> availableSinglePlayerLevels;
    std::vector<std::string> availableCoopLevels;
    std::vector<std::string> availableMultiplayerLevels;  // death match and team death match
    std::vector<std::string> availableSurvivalLevels;
    std::vector<std::string> availableTowerDefenseLevels;

    static void describe(rf::TypeBuilder<VexLevelSettings>& t);
};

}  // namespace modes

// Lists of flags (who joined): std::vector<bool> hands out proxies, so it gets its own codec.
template <>
struct rf::FieldCodec<std::vector<bool>> {
    static bool read(const nlohmann::json& j, std::vector<bool>& out, FieldContext& c);
    static void copy(const std::vector<bool>& from, std::vector<bool>& to, const CloneMap&) {
        to = from;
    }
    static constexpr bool kDumpable = true;
    static void dump(const std::vector<bool>& v, nlohmann::json& j);
};

template <>
struct rf::EnumNames<modes::VexPlayerSettings::GameMode> {
    static constexpr const char* names[] = {"SinglePlayer", "Cooperative", "DeathMatch", "Survival",
                                            "TowerDefense"};
};
