// Reading input maps: per-player entries, error reports, and the shipped map.
#include <string>
#include <vector>

#include "input_test_support.h"
#include "param_name.h"
#include "platform/input/gamepad.h"
#include "platform/input/keys.h"

namespace rf::test {
namespace {

using InputMapFormat = InputTest;

// One entry with "players": 3 expands into three inputs. The first binding is limited to player 1,
// the second follows the player's own slot (player 1 reads slot 0, player 3 slot 2), and the third
// names slot 0 for everyone.
TEST_F(InputMapFormat, PlayersEntryDefinesSuffixedNamesWithTheirOwnPadAndBindings) {
    const InputMap map = mapFromJson(R"({"version": 1, "inputs": [
      {"name": "Use", "players": 3, "bindings": [
        {"key": "E", "player": 1}, {"gamepadButton": "a"}, {"gamepadButton": "x", "gamepad": 0}]}
    ]})");
    ASSERT_EQ(map.inputs.size(), 3u);
    EXPECT_EQ(map.inputs[0].name, "Use");
    EXPECT_EQ(map.inputs[1].name, "Use2");
    EXPECT_EQ(map.inputs[2].name, "Use3");
    // Order matters to the checks below: bindings keep the order they have in the JSON, and a
    // binding that belongs to another player is left out without leaving a gap.
    ASSERT_EQ(map.inputs[0].bindings.size(), 3u);
    EXPECT_EQ(map.inputs[0].bindings[0].code, findKey("E").index);
    EXPECT_EQ(map.inputs[0].bindings[1].gamepad, 0);
    const NamedInput& third = map.inputs[2];
    ASSERT_EQ(third.bindings.size(), 2u);  // E belongs to player 1 alone
    EXPECT_EQ(third.bindings[0].gamepad, 2);
    EXPECT_EQ(third.bindings[1].gamepad, 0);  // an explicit slot is kept
}

// Player 1 keeps the plain name, so code written for a single player reads the same input. The
// number is appended directly, even after a name with a space in it.
TEST(PlayerInputName, AppendsThePlayerNumberFromPlayerTwo) {
    EXPECT_EQ(playerInputName("Horizontal", 1), "Horizontal");
    EXPECT_EQ(playerInputName("Horizontal", 3), "Horizontal3");
    EXPECT_EQ(playerInputName("Mouse ScrollWheel", 4), "Mouse ScrollWheel4");
}

// One faulty map, with the place and the expectation its error must state.
struct BadMapCase {
    const char* what;
    // A std::string, unlike the other members, because the deeply nested case is put together at
    // run time from repeated brackets.
    std::string json;
    const char* pointer;   // where the error must point
    const char* expected;  // part of what the error says was expected
    // Shows the short description when a case is printed, since the JSON can run to thousands of
    // characters.
    friend void PrintTo(const BadMapCase& c, std::ostream* os) { *os << c.what; }
};

class InputMapErrors : public InputTest, public ::testing::WithParamInterface<BadMapCase> {};

TEST_P(InputMapErrors, NameTheFileThePointerAndWhatWasExpected) {
    InputMap map;
    // The return value counts errors. More than one is allowed here, but the loop below accepts
    // exactly one at the expected place.
    EXPECT_GE(parseInputMap(GetParam().json, "maps/broken.json", map), 1);
    // Ending the search text with ": expected" pins the full pointer: an error at
    // /inputs/0/bindings/0/key does not match a case that expects /inputs/0/bindings/0.
    const std::string where = std::string("maps/broken.json: ") + GetParam().pointer + ": expected";
    int matching = 0;
    for (const LogEntry& e : logEntries()) {
        if (e.level == LogLevel::Error && e.text.find(where) != std::string::npos &&
            e.text.find(GetParam().expected) != std::string::npos) {
            ++matching;
        }
    }
    EXPECT_EQ(matching, 1) << GetParam().what;
}

// Some rows sit exactly on a limit or just look valid. Dead zone 1 is refused because the range
// excludes it, and 4294967297 is 2^32 + 1, which would wrap to an acceptable 1 player in 32 bits.
// 1e400 overflows a double and fails for the whole document, while 1e39 overflows just a float and
// can be reported at its field. "Fire" with two players already defines "Fire2", so the second
// entry of that name clashes over gravity.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputMapErrors,
    ::testing::Values(
        BadMapCase{"syntax", R"({"version": 1, "inputs": [)", "(document)", "valid JSON"},
        BadMapCase{"version", R"({"version": 2, "inputs": []})", "/version", "version 1"},
        BadMapCase{"key name", R"({"version": 1, "inputs": [{"name": "J", "bindings": [
            {"key": "Lft Shift"}]}]})",
                   "/inputs/0/bindings/0/key", "key name"},
        BadMapCase{"two sources", R"({"version": 1, "inputs": [{"name": "J", "bindings": [
            {"key": "A", "mouseButton": 0}]}]})",
                   "/inputs/0/bindings/0", "exactly one source"},
        BadMapCase{"misspelt field", R"({"version": 1, "inputs": [{"name": "J", "gravty": 3}]})",
                   "/inputs/0/gravty", "known fields"},
        BadMapCase{"scale on a key", R"({"version": 1, "inputs": [{"name": "J", "bindings": [
            {"key": "A", "scale": 2}]}]})",
                   "/inputs/0/bindings/0/scale", "no scale on a digital source"},
        BadMapCase{"dead zone", R"({"version": 1, "inputs": [{"name": "J", "deadZone": 1}]})",
                   "/inputs/0/deadZone", "up to (not including) 1"},
        BadMapCase{"player count", R"({"version": 1, "inputs": [{"name": "J", "players": 5}]})",
                   "/inputs/0/players", "1 to 4"},
        BadMapCase{"player without players", R"({"version": 1, "inputs": [{"name": "J",
            "bindings": [{"key": "A", "player": 1}]}]})",
                   "/inputs/0/bindings/0/player", "without \"players\""},
        BadMapCase{"gamepad axis", R"({"version": 1, "inputs": [{"name": "J", "bindings": [
            {"gamepadAxis": "left_x"}]}]})",
                   "/inputs/0/bindings/0/gamepadAxis", "gamepad axis name"},
        BadMapCase{"same name, other smoothing", R"({"version": 1, "inputs": [
            {"name": "Fire", "players": 2}, {"name": "Fire2", "gravity": 1000}]})",
                   "/inputs/1/gravity",
                   "the same gravity as the other entry named \"Fire2\" at /inputs/0"},
        BadMapCase{"beyond a double",
                   R"({"version": 1, "inputs": [{"name": "J", "gravity": 1e400}]})", "(document)",
                   "range of a double"},
        BadMapCase{"beyond a float",
                   R"({"version": 1, "inputs": [{"name": "J", "gravity": 1e39}]})",
                   "/inputs/0/gravity", "a number >= 0"},
        BadMapCase{"wrapping count",
                   R"({"version": 1, "inputs": [{"name": "J", "players": 4294967297}]})",
                   "/inputs/0/players", "1 to 4"},
        BadMapCase{
            "nested deep",
            R"({"version": 1, "inputs": )" + std::string(5000, '[') + std::string(5000, ']') + "}",
            "(document)", "nested at most"}),
    rf::test::PrintedParamName());

// "Fire" with "players": 2 yields "Fire" and "Fire2", and the explicit "Fire2" joins the latter,
// so two inputs remain, not three.
TEST_F(InputMapFormat, EntriesOfOneNameAddTheirBindingsUp) {
    // Player 2's "Fire" and the first-person "Fire2" are one input.
    InputState input(mapFromJson(R"({"version": 1, "inputs": [
        {"name": "Fire", "players": 2, "bindings": [{"gamepadAxis": "righttrigger"}]},
        {"name": "Fire2", "deadZone": 0.5, "bindings": [{"mouseButton": 1},
                                                        {"gamepadAxis": "lefttrigger"}]}]})"));
    ASSERT_EQ(input.map().inputs.size(), 2u);
    // Device 2 is the second pad, slot 1, so its right trigger belongs to player 2 and must press
    // "Fire2".
    frame(input, {InputEvent::gamepadConnected(1), InputEvent::gamepadConnected(2),
                  InputEvent::gamepadAxis(2, "righttrigger", 1.0f)});
    EXPECT_TRUE(input.buttonDown("Fire2"));
    // The first source goes to rest as the other entry's trigger moves. With that entry's dead
    // zone of 0.5, a value of 0.75 is rescaled to (0.75 - 0.5) / (1 - 0.5) = 0.5, which is the
    // number expected below.
    frame(input, {InputEvent::gamepadAxis(2, "righttrigger", 0),
                  InputEvent::gamepadAxis(1, "lefttrigger", 0.75f)});
    EXPECT_NEAR(input.axis("Fire2"), 0.5f, 1e-5f);  // each entry keeps its own dead zone
    // The left trigger on the first pad is bound to "Fire2" alone, so player 1's "Fire" must not
    // react to it.
    EXPECT_FALSE(input.buttonHeld("Fire"));
}

// "Spacebar" is not a known key name. It costs one error and its own binding, while the valid
// "Space" next to it and the entry after it still load.
TEST_F(InputMapFormat, AFaultyBindingIsSkippedAndTheRestLoads) {
    InputMap map;
    EXPECT_EQ(parseInputMap(R"({"version": 1, "inputs": [
        {"name": "Jump", "bindings": [{"key": "Spacebar"}, {"key": "Space"}]},
        {"name": "Fire1", "bindings": [{"mouseButton": 0}]}]})",
                            "test.json", map),
              1);
    // Checked with ASSERT because the lines below index into these lists.
    ASSERT_EQ(map.inputs.size(), 2u);
    ASSERT_EQ(map.inputs[0].bindings.size(), 1u);
    EXPECT_EQ(map.inputs[0].bindings[0].code, findKey("Space").index);
}

// A file that cannot be opened must count as an error and be logged with its path, so a caller can
// tell it from an empty map.
TEST_F(InputMapFormat, AMissingFileIsOneError) {
    InputMap map;
    EXPECT_EQ(loadInputMapFile("/nonexistent/input_map.json", map), 1);
    EXPECT_EQ(logLinesMentioning(LogLevel::Error, "/nonexistent/input_map.json"), 1);
}

// The real map from the assets folder, so the tests that use it also fail when an edit to that
// file drops or rebinds something they rely on.
const std::string kShippedMap = std::string(ROTORFALL_ASSETS_DIR) + "/input/input_map.json";

TEST_F(InputMapFormat, ShippedMapLoadsCleanAndHasEveryNameTheGameReads) {
    InputMap map;
    // Zero errors alone is not enough: the check after it also rules out warnings and other log
    // lines.
    ASSERT_EQ(loadInputMapFile(kShippedMap, map), 0);
    EXPECT_TRUE(logEntries().empty());

    // Names looked up exactly as written. A few, such as "Horizontal" and "Fire2", come up again
    // from the per-player list below; looking them up twice does no harm.
    std::vector<std::string> names = {
        "Horizontal", "Vertical",   "Mouse X",    "Mouse Y",    "Fire1",     "Fire2",  "Fire3",
        "Jump",       "Submit",     "Cancel",     "Inspect",    "Holster",   "Knife1", "Knife2",
        "TimeScale1", "TimeScale2", "TimeScale3", "TimeScale4", "TimeScale5"};
    // Base names that must exist for players 1 to 4. "Use", for example, is looked up as "Use",
    // "Use2", "Use3" and "Use4".
    const char* perPlayer[] = {"Horizontal",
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
    for (int player = 1; player <= 4; ++player) {
        for (const char* base : perPlayer) {
            names.push_back(playerInputName(base, player));
        }
        // Here the number stands in the middle and player 1 has one too, so playerInputName cannot
        // build this name.
        names.push_back("Player" + std::to_string(player) + "Start");
    }
    for (const std::string& name : names) {
        // EXPECT instead of ASSERT, with the name attached, so that one run lists every missing
        // name.
        EXPECT_NE(map.find(name), nullptr) << name;
    }
}

// The third pad to connect gets slot 2 and must drive player 3's inputs while player 1's stay at
// rest.
TEST_F(InputMapFormat, ShippedMapGivesEachPlayerTheirOwnGamepad) {
    InputMap map;
    ASSERT_EQ(loadInputMapFile(kShippedMap, map), 0);
    // The map is moved into the input state, so the local must not be read after this line.
    InputState input(std::move(map));
    frame(input,
          {InputEvent::gamepadConnected(1), InputEvent::gamepadConnected(2),
           InputEvent::gamepadConnected(3), InputEvent::gamepadButtonDown(3, "a"),
           InputEvent::gamepadButtonDown(3, "start"), InputEvent::gamepadAxis(3, "lefty", -1.0f)});
    EXPECT_TRUE(input.buttonDown("Use3"));
    EXPECT_FALSE(input.buttonHeld("Use"));
    EXPECT_TRUE(input.buttonDown("Player3Start"));
    EXPECT_FALSE(input.buttonHeld("Player1Start"));
    // The stick reports -1 when pushed up, and the shipped map has to turn that into +1. Editing
    // the axis binding without keeping that sign would reverse the movement.
    EXPECT_EQ(input.axisRaw("Vertical3"), 1.0f);  // stick pushed up reads forward
    EXPECT_EQ(input.axisRaw("Vertical"), 0.0f);
    EXPECT_TRUE(logEntries().empty());
}

}  // namespace
}  // namespace rf::test
