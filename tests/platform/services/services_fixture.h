// An engine with the input and UI systems and a fresh preference store, for the local service
// stand-ins, whose dialogs are clicked through the real pointer path.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/services/link_opener.h"
#include "platform/services/outside_links.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_types.h"

namespace rf::test {

// Gives the running test an empty folder of its own. It needs a current test, so it cannot be used
// outside one, and a second call in the same test wipes what the first call's folder holds.
inline std::filesystem::path servicesScratch() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would nest folders:
    // "Settings/BadSettings" becomes "Settings_BadSettings".
    for (char& c : name) {
        c = c == '/' ? '_' : c;
    }
    const auto dir =
        std::filesystem::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "services" / name;
    // Files left by an earlier run go first, or stored answers would leak into this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The order of the members matters. The folder is made before the store that uses it, and built_
// comes before the references taken from it.
class ServicesTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ServicesTest()
        : folder(servicesScratch()),
          prefs(folder),
          opener([this](const std::vector<std::string>& argv) {
              // The address is the second argument of the command. It is recorded and reported as
              // started, but nothing is launched.
              opened.push_back(argv.at(1));
              return true;
          }) {
        clearLog();
        registerUiTypes();
        setUiScreenSize(1280, 720);
        links.site = "https://maker.example/";
        links.rateUs = "https://store.example/rotorfall";
        engine.provide<const LinkSettings>(&links);
        engine.provide<const LinkOpener>(&opener);
    }
    ~ServicesTest() override {
        // The scene is emptied while the link services are still provided, so components can reach
        // them as they go.
        engine.scene().clearAll();
        engine.provide<const LinkOpener>(nullptr);
        engine.provide<const LinkSettings>(nullptr);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(kFrame);
        }
    }
    // A left click at the centre of the named element, as a player's would arrive.
    void click(const std::string& name) {
        SceneObject* o = engine.scene().find(name);
        // A failed ASSERT leaves only click(), and the calling test runs on.
        ASSERT_NE(o, nullptr) << name;
        UiBox rect;
        ASSERT_TRUE(ui.screenRectOf(*o, rect)) << name;
        // Press and release are queued together and handled in the one frame below, so the effect
        // of the click can be checked as soon as this returns.
        input.queue(InputEvent::mouseButtonDown(0, rect.center()));
        input.queue(InputEvent::mouseButtonUp(0, rect.center()));
        frames(1);
    }
    // The text of the named object's UiText, or of its child "Label".
    std::string textOf(const std::string& name) {
        SceneObject* o = engine.scene().find(name);
        if (!o) {
            // A marker text instead of a failure lets the caller's comparison print which object
            // was missing.
            return "<no " + name + ">";
        }
        if (const UiText* t = o->getComponent<UiText>()) {
            return t->text;
        }
        const SceneObject* label = o->findChild("Label");
        return label ? label->getComponent<UiText>()->text : "<no text>";
    }
    bool exists(const std::string& name) { return engine.scene().find(name) != nullptr; }

    std::filesystem::path folder;
    PreferenceStore prefs;
    LinkSettings links;
    std::vector<std::string> opened;
    LinkOpener opener;
    BuiltEngine built_ = buildEngine({.systems = {EngineSystemKind::Input, EngineSystemKind::Ui}});
    InputSystem& input = *built_.input();
    UiSystem& ui = *built_.ui();
    Engine& engine = built_.engine();
};

}  // namespace rf::test
