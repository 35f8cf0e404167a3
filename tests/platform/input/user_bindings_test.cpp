// The player's bindings file: what a rebinding replaces, what it keeps, and that it comes back.
#include "platform/input/user_bindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/gamepad.h"
#include "platform/input/keys.h"

namespace rf {
namespace {

InputBinding key(const char* name) {
    return {BindingSource::Key, uint16_t(findKey(name).index)};
}

// The slot ties the binding to one pad, counted from 0, or is kAnyGamepad when the binding names
// no particular pad.
InputBinding pad(GamepadButton button, int8_t slot) {
    InputBinding b{BindingSource::GamepadButton, uint16_t(button)};
    b.gamepad = slot;
    return b;
}

// Each test works in a temporary directory named after itself. It is emptied before use as well as
// removed afterwards, so a file left by an interrupted run cannot be loaded.
class Bindings : public ::testing::Test {
  protected:
    Bindings() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / ("rf-bindings-" + std::string(info->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // "Reload" as the shipped map has it: R, the first pad's X, and the second player's X.
        NamedInput reload{"Reload", 3, 3, false, {}};
        reload.bindings = {key("R"), pad(GamepadButton::X, 0), pad(GamepadButton::X, 1)};
        NamedInput jump{"Jump", 3, 3, false, {key("Space")}};
        shipped.inputs = {reload, jump};
    }
    ~Bindings() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    InputMap shipped;
};

TEST_F(Bindings, ARebindingReplacesOnlyTheFirstPlayersControlsOfThatDeviceAndComesBack) {
    {
        // The inner scope destroys this object before the second one loads, so the rebindings have
        // to come back from disk and not from memory.
        UserBindings bindings(dir, shipped);
        bindings.load();
        ASSERT_TRUE(bindings.rebind("Reload", key("K")));
        ASSERT_TRUE(bindings.rebind("Reload", pad(GamepadButton::Y, kAnyGamepad)));
    }
    UserBindings later(dir, shipped);
    const InputMap& map = later.load();
    const NamedInput* reload = map.find("Reload");
    ASSERT_NE(reload, nullptr);
    ASSERT_EQ(reload->bindings.size(), 3u);
    // The list goes from R, pad 0 X, pad 1 X to Y, K, pad 1 X. The count stays at three because
    // each new control takes the place of an old one, and the latest rebinding stands first.
    EXPECT_EQ(reload->bindings[0].source, BindingSource::GamepadButton);
    EXPECT_EQ(reload->bindings[0].code, uint16_t(GamepadButton::Y));
    EXPECT_EQ(reload->bindings[1].code, uint16_t(findKey("K").index));
    EXPECT_EQ(reload->bindings[2].gamepad, 1);  // the second player keeps X
    EXPECT_EQ(later.label("Reload", BindingDevice::KeyboardAndMouse), "K");
    EXPECT_EQ(later.label("Reload", BindingDevice::Gamepad), "Y");
    EXPECT_EQ(later.label("Jump", BindingDevice::KeyboardAndMouse), "Space");

    // An input the map does not have is refused, not added.
    EXPECT_FALSE(later.rebind("Dance", key("D")));
    // Resetting has to undo both copies: the bindings in memory and the file, which would
    // otherwise bring them back at the next load.
    ASSERT_TRUE(later.resetAll());
    EXPECT_EQ(later.label("Reload", BindingDevice::KeyboardAndMouse), "R");
    EXPECT_FALSE(std::filesystem::exists(later.path()));
}

TEST_F(Bindings, AFileNamingAnInputTheGameLacksLeavesTheRestAlone) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load() reads it.
    std::ofstream(dir / "bindings.json")
        << R"({"version": 1, "inputs": [{"name": "Dance", "bindings": [{"key": "D"}]},
                                       {"name": "Jump", "bindings": [{"key": "J"}]}]})";
    UserBindings bindings(dir, shipped);
    bindings.load();
    EXPECT_EQ(bindings.label("Jump", BindingDevice::KeyboardAndMouse), "J");
    EXPECT_EQ(bindings.label("Reload", BindingDevice::KeyboardAndMouse), "R");
}

}  // namespace
}  // namespace rf
