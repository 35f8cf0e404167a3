// Split screen in "ModesDeathmatch" through the application, headless: with two, three and four
// virtual pads seated, "SplitScreenToggle" (F4) gives each shipped character's own camera its part
// of the screen and lays that player's HUD out inside it; a second F4 brings the shared camera
// back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace rf::app {
namespace {

using Rect = std::array<float, 4>;  // x, y, width, height from the bottom left

class SplitScreenRun : public AppRun {
  protected:
    void script(int pads, std::initializer_list<float> toggles) {
        std::string lines;
        for (int pad = 0; pad < pads; ++pad) {
            lines += "{\"t\": 0, \"type\": \"pad_added\", \"pad\": " + std::to_string(pad) + "}\n";
        }
        for (const float t : toggles) {
            lines +=
                "{\"t\": " + std::to_string(t) + ", \"type\": \"key_down\", \"key\": \"F4\"}\n";
            lines += "{\"t\": " + std::to_string(t + 0.05f) +
                     ", \"type\": \"key_up\", \"key\": \"F4\"}\n";
        }
        options.scene = "ModesDeathmatch";
        options.seconds = 1;
        options.inputScript = writeScript(lines).string();
    }
    static bool active(const nlohmann::json* o) { return o && o->at("active").get<bool>(); }
    const nlohmann::json* ownRig(const nlohmann::json& d, int player) const {
        return objectAt(d, "Game Setup/Player " + std::to_string(player) + "/Camera Rig");
    }
    const nlohmann::json* ownCamera(const nlohmann::json& d, int player) const {
        return objectAt(
            d, "Game Setup/Player " + std::to_string(player) + "/Camera Rig/Offset/Camera");
    }
    // The bottom-left anchor of every player's weapon panel (the HUDs sit at the scene root).
    static std::vector<std::array<float, 2>> panelCorners(const nlohmann::json& d) {
        std::vector<std::array<float, 2>> corners;
        for (const nlohmann::json& o : d.at("objects")) {
            if (o.at("path") == "HUD/Panel") {
                corners.push_back(o.at("components").at("UiRect").at("anchorMin"));
            }
        }
        std::sort(corners.begin(), corners.end());
        return corners;
    }
};

TEST_F(SplitScreenRun, EachPlayerGetsItsViewportAndItsHudInsideIt) {
    struct Case {
        int players;
        std::vector<Rect> viewports;
    };
    const Case cases[] = {
        {2, {{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}}},
        {3, {{0.25f, 0.5f, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}}},
        {4,
         {{0, 0.5f, 0.5f, 0.5f},
          {0.5f, 0.5f, 0.5f, 0.5f},
          {0, 0, 0.5f, 0.5f},
          {0.5f, 0, 0.5f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players");
        script(c.players, {0.3f});
        ASSERT_EQ(run(), kExitOk);
        const nlohmann::json d = dump();
        EXPECT_FALSE(active(objectAt(d, "Game Setup/MutiplayerCamera")));
        std::vector<std::array<float, 2>> corners;
        for (int k = 1; k <= c.players; ++k) {
            ASSERT_TRUE(active(ownRig(d, k))) << "player " << k;
            const nlohmann::json* camera = ownCamera(d, k);
            const Rect viewport = camera->at("components").at("Camera").at("viewport");
            EXPECT_EQ(viewport, c.viewports[k - 1]) << "player " << k;
            corners.push_back({viewport[0], viewport[1]});
        }
        std::sort(corners.begin(), corners.end());
        EXPECT_EQ(panelCorners(d), corners);
    }
}

TEST_F(SplitScreenRun, ASecondToggleBringsTheSharedCameraBack) {
    script(4, {0.3f, 0.6f});
    ASSERT_EQ(run(), kExitOk);
    const nlohmann::json d = dump();
    EXPECT_TRUE(active(objectAt(d, "Game Setup/MutiplayerCamera")));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(active(ownRig(d, k))) << "player " << k;
    }
    // The panels are back in a row along the bottom of the whole screen.
    EXPECT_EQ(panelCorners(d), (std::vector<std::array<float, 2>>(4, {0, 0})));
}

}  // namespace
}  // namespace rf::app
