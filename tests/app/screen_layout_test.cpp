// Every shipped screen at the phone, tablet and desktop shapes: each active button lies inside
// the screen, is tall enough for a finger and no two active buttons of one canvas overlap, read
// from the dump's screenRect.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace rf::app {
namespace {

struct Shape {
    const char* scene;
    int width, height;
};

class ScreenLayout : public AppRun, public ::testing::WithParamInterface<Shape> {};

struct Button {
    std::string path;
    float x, y, w, h;
    bool servicePanel;  // on an engine service's overlay (consent, house ads)
};

bool hasComponent(const nlohmann::json& components, const std::string& type) {
    for (const auto& [name, fields] : components.items()) {
        if (name.substr(0, name.find(" (")) == type) {
            return true;
        }
    }
    return false;
}

// Components that make an element something to press.
bool pressable(const nlohmann::json& components) {
    for (const auto& [type, fields] : components.items()) {
        const std::string base = type.substr(0, type.find(" ("));
        if (base == "UiButton" && fields.value("interactable", true)) {
            return true;
        }
        if (base == "ShootButton" || base == "PauseButton" || base == "VexTitleID") {
            return true;
        }
    }
    return false;
}

std::string rootOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

TEST_P(ScreenLayout, ButtonsStayOnScreenAndApart) {
    const Shape s = GetParam();
    options.scene = s.scene;
    options.frames = 30;
    options.width = s.width;
    options.height = s.height;
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    ASSERT_EQ(d["scene"], s.scene);
    std::set<std::string> servicePanels;
    for (const auto& o : d["objects"]) {
        if (hasComponent(o["components"], "ServicePanel")) {
            servicePanels.insert(o["path"].get<std::string>());
        }
    }
    std::vector<Button> buttons;
    for (const auto& o : d["objects"]) {
        if (o["active"] && o.contains("screenRect") && pressable(o["components"])) {
            const auto& r = o["screenRect"];
            const std::string path = o["path"];
            buttons.push_back({path, r[0], r[1], r[2], r[3], servicePanels.contains(rootOf(path))});
        }
    }
    ASSERT_FALSE(buttons.empty());
    constexpr float kSlack = 0.5f;
    // About 7 mm on a phone: the least a fingertip hits reliably. The engine services' own
    // overlays keep their smaller links for now.
    constexpr float kFingerHeight = 44;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Button& a = buttons[i];
        if (!a.servicePanel) {
            EXPECT_GE(a.h, kFingerHeight) << a.path;
        }
        EXPECT_GE(a.x, -kSlack) << a.path;
        EXPECT_GE(a.y, -kSlack) << a.path;
        EXPECT_LE(a.x + a.w, float(s.width) + kSlack) << a.path;
        EXPECT_LE(a.y + a.h, float(s.height) + kSlack) << a.path;
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const Button& b = buttons[j];
            // A dialog's canvas covers what lies below it: only buttons of one canvas compete.
            if (rootOf(a.path) != rootOf(b.path)) {
                continue;
            }
            const bool apart = a.x + a.w <= b.x + kSlack || b.x + b.w <= a.x + kSlack ||
                               a.y + a.h <= b.y + kSlack || b.y + b.h <= a.y + kSlack;
            EXPECT_TRUE(apart) << a.path << " overlaps " << b.path;
        }
    }
}

TEST_F(AppRun, TheDumpGivesUiElementsTheirScreenRectFromTheTopLeft) {
    options.scene = "Menu";
    options.frames = 2;
    options.width = 2560;
    options.height = 1440;
    ASSERT_EQ(run(), kExitOk);
    const auto d = dump();
    // The title: 1000 x 130 reference pixels centred 90 below the top edge, at twice the size.
    EXPECT_EQ(objectAt(d, "UI/Title")->at("screenRect"),
              nlohmann::json::array({280, 50, 2000, 260}));
    EXPECT_FALSE(objectAt(d, "Main Camera")->contains("screenRect"));
}

std::vector<Shape> shapes() {
    std::vector<Shape> out;
    constexpr std::array<std::array<int, 2>, 4> kSizes = {
        {{720, 1280}, {1280, 720}, {2340, 1080}, {1024, 768}}};
    for (const char* scene :
         {"Startup", "Menu", "Shop", "GameWin", "GameOver", "Game", "Title", "Selection"}) {
        for (const auto& size : kSizes) {
            out.push_back({scene, size[0], size[1]});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScreenLayout, ::testing::ValuesIn(shapes()),
                         [](const auto& info) {
                             return std::string(info.param.scene) + "_" +
                                    std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace rf::app
