// VexGameSetup: frags, the frag counters and the winner banner of the frag modes.
#include <cstdio>
#include <string>

#include "modes/vex_game_setup.h"
#include "platform/core/log.h"

namespace modes {

namespace {

// Pads to at least two characters: 7 gives "07", 123 stays "123" and -1 stays "-1". The buffer has
// room for any 32-bit value with its sign.
std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// "P<player> <frags>". Appended piece by piece: the optimiser of GCC 12 reports a false overlap
// (-Wrestrict) for a string literal added to a temporary string.
std::string playerFrags(int player, const std::string& frags) {
    std::string text = "P";
    text += std::to_string(player);
    text += ' ';
    text += frags;
    return text;
}

void setText(const rf::Ref<rf::UiText>& label, std::string text) {
    if (rf::UiText* t = label.get()) {
        t->text = std::move(text);
    }
}

// Switches the parent of the first label that has one and stops there, so the labels of a list are
// expected to share a single parent.
void showParentOf(const std::vector<rf::Ref<rf::UiText>>& labels, bool show) {
    for (const rf::Ref<rf::UiText>& label : labels) {
        if (label && label->object().parent()) {
            label->object().parent()->setActive(show);
            return;
        }
    }
}

}  // namespace

// The meaning of the argument depends on the mode: team 1 or 2 in TeamDeathMatch, a 0-based slot
// or a negative self-kill code in DeathMatch. Other modes ignore it. A win moves the stage on to
// EndedMatch, so frags that arrive afterwards no longer count.
void VexGameSetup::NewFrag(int team) {
    if (stage != GameStage::inGame) {
        return;
    }
    if (mode == GameMode::TeamDeathMatch) {
        const int t = team - 1;
        if (t < 0 || t > 1) {
            return;
        }
        ++teamFrags[t];
        rf::logInfo("Frag By " + std::to_string(t));
        // Refreshed before the win check, so the counter already shows the deciding frag when the
        // banner appears.
        UpdateFragHUD();
        if (teamFrags[t] >= fragsToWin) {
            SetTeamWin(t);
        }
        return;
    }
    if (mode != GameMode::DeathMatch) {
        return;
    }
    // A negative team -(k + 1) is a self-kill of slot k: it costs a frag and never wins.
    const bool selfKill = team < 0;
    // -1 becomes slot 0 and -3 becomes slot 2. Neither branch yields a negative slot here, so the
    // upper bound is the one left to check.
    const int slot = selfKill ? -team - 1 : team;
    if (slot >= kSlots) {
        return;
    }
    if (selfKill) {
        --playersFrags[slot];
        rf::logInfo("EnemyTeam Game" + std::to_string(slot));
    } else {
        ++playersFrags[slot];
    }
    UpdateFragHUD();
    if (playersFrags[slot] >= fragsToWin) {
        SetPlayerWin(slot);
    }
}

// Resets the scores themselves as well as their labels. A player's score is cleared when the slot
// is in play and has a counter; team scores are cleared in TeamDeathMatch alone. The text is
// unpadded here, "P1 0", until the next update writes "P1 00".
void VexGameSetup::ResetFragHUD() {
    for (size_t c = 0; c < fragCounter.size(); ++c) {
        const int slot = static_cast<int>(c);
        if (slot < kSlots && inGameSlot(slot)) {
            playersFrags[slot] = 0;
            setText(fragCounter[c], playerFrags(slot + 1, std::to_string(playersFrags[slot])));
        }
    }
    if (mode == GameMode::TeamDeathMatch) {
        for (size_t t = 0; t < teamfragCounter.size() && t < teamFrags.size(); ++t) {
            teamFrags[t] = 0;
            setText(teamfragCounter[t], std::to_string(teamFrags[t]));
        }
    }
}

void VexGameSetup::UpdateFragHUD() {
    if (mode == GameMode::TeamDeathMatch) {
        // Bounded by both sizes, so a scene with fewer labels than teams is fine.
        for (size_t t = 0; t < teamfragCounter.size() && t < teamFrags.size(); ++t) {
            setText(teamfragCounter[t], twoDigits(teamFrags[t]));
        }
    } else if (mode == GameMode::DeathMatch) {
        for (int n = 1; n <= actualPlayerCount && n <= kSlots; ++n) {
            if (static_cast<size_t>(n) <= fragCounter.size()) {
                setText(fragCounter[n - 1], playerFrags(n, twoDigits(playersFrags[n - 1])));
            }
        }
    }
}

// Shows the counter group of the current frag mode and hides the other; outside the frag modes
// both stay as they are. Team labels need no further setup, while player labels get their colour
// and starting text below.
void VexGameSetup::OrganizeFragHUD() {
    const bool teams = mode == GameMode::TeamDeathMatch;
    if (!teams && mode != GameMode::DeathMatch) {
        return;
    }
    showParentOf(fragCounter, !teams);
    showParentOf(teamfragCounter, teams);
    if (teams) {
        return;
    }
    for (size_t c = 0; c < fragCounter.size(); ++c) {
        rf::UiText* label = fragCounter[c].get();
        if (!label) {
            continue;
        }
        const int slot = static_cast<int>(c);
        if (actualPlayerCount <= 1) {
            label->text.clear();
            rf::logInfo("Un Solo player");
        } else if (slot < kSlots && inGameSlot(slot)) {
            // A slot beyond the end of the colour list keeps the colour its label already has.
            if (playerSettings && c < playerSettings->playerColor.size()) {
                label->color = playerSettings->playerColor[c];
            }
            // Two digits, as the counters read once frags come in.
            label->text = playerFrags(slot + 1, twoDigits(playersFrags[slot]));
        } else {
            label->text.clear();
        }
    }
}

// Takes the 0-based slot, so slot 0 reads "Player 1 Wins". The stage changes before the banner is
// looked up, so the match ends even in a scene without one.
void VexGameSetup::SetPlayerWin(int playerToWin) {
    stage = GameStage::EndedMatch;
    if (rf::UiText* banner = playerWinsText.get()) {
        banner->object().setActive(true);
        if (playerSettings &&
            static_cast<size_t>(playerToWin) < playerSettings->playerColor.size()) {
            banner->color = playerSettings->playerColor[static_cast<size_t>(playerToWin)];
        }
        banner->text = "Player " + std::to_string(playerToWin + 1) + " Wins";
    }
}

// Takes the 0-based team that NewFrag() derived: its team 1 arrives as 0 and wins as red, its team
// 2 as 1 and wins as blue.
void VexGameSetup::SetTeamWin(int teamToWin) {
    rf::logInfo("Wining Team " + std::to_string(teamToWin));
    stage = GameStage::EndedMatch;
    if (rf::UiText* banner = playerWinsText.get()) {
        banner->object().setActive(true);
        if (playerSettings && static_cast<size_t>(teamToWin) < playerSettings->teamColor.size()) {
            banner->color = playerSettings->teamColor[static_cast<size_t>(teamToWin)];
        }
        banner->text = teamToWin == 0 ? "RED TEAM WINS" : "BLUE TEAM WINS";
    }
}

}  // namespace modes
