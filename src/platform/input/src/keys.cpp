/*
 * Gives keys a number and a name: a key's id is its position in one constant table, so keyName is
 * a bounds-checked array read. findKey goes the other way through a hash map from lower-cased
 * names to positions, built from the same table on first use, which makes lookups ignore letter
 * case. Both directions answer an unknown key with an empty result.
 */
#include "platform/input/keys.h"

#include <array>
#include <cctype>
#include <string>
#include <unordered_map>

namespace rf {
namespace {

// The names SDL_GetKeyName gives the keys of a desktop keyboard, plus the phone's back key.
constexpr std::array kKeyNames = {
    "A",          "B",           "C",           "D",          "E",
    "F",          "G",           "H",           "I",          "J",
    "K",          "L",           "M",           "N",          "O",
    "P",          "Q",           "R",           "S",          "T",
    "U",          "V",           "W",           "X",          "Y",
    "Z",          "0",           "1",           "2",          "3",
    "4",          "5",           "6",           "7",          "8",
    "9",          "Return",      "Escape",      "Backspace",  "Tab",
    "Space",      "-",           "=",           "[",          "]",
    "\\",         "#",           ";",           "'",          "`",
    ",",          ".",           "/",           "CapsLock",   "F1",
    "F2",         "F3",          "F4",          "F5",         "F6",
    "F7",         "F8",          "F9",          "F10",        "F11",
    "F12",        "PrintScreen", "ScrollLock",  "Pause",      "Insert",
    "Home",       "PageUp",      "Delete",      "End",        "PageDown",
    "Right",      "Left",        "Down",        "Up",         "Numlock",
    "Keypad /",   "Keypad *",    "Keypad -",    "Keypad +",   "Keypad Enter",
    "Keypad 1",   "Keypad 2",    "Keypad 3",    "Keypad 4",   "Keypad 5",
    "Keypad 6",   "Keypad 7",    "Keypad 8",    "Keypad 9",   "Keypad 0",
    "Keypad .",   "Keypad =",    "Application", "Menu",       "Left Ctrl",
    "Left Shift", "Left Alt",    "Left GUI",    "Right Ctrl", "Right Shift",
    "Right Alt",  "Right GUI",   "AC Back"};

// Longest name plus slack; longer lookups cannot match.
constexpr size_t kMaxKeyNameLength = 24;

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// is_transparent, together with std::equal_to<>, lets find() take a string_view without building a
// std::string for it.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

const std::unordered_map<std::string, int16_t, NameHash, std::equal_to<>>& keyIndexByLowerName() {
    // A function-local static is initialised once, even when several threads make the first call.
    static const auto table = [] {
        std::unordered_map<std::string, int16_t, NameHash, std::equal_to<>> t;
        for (size_t i = 0; i < kKeyNames.size(); ++i) {
            // emplace keeps the first entry if two names are equal in lower case, so findKey could
            // never return the later one.
            t.emplace(lowerCase(kKeyNames[i]), static_cast<int16_t>(i));
        }
        return t;
    }();
    return table;
}

}  // namespace

int keyCount() {
    return static_cast<int>(kKeyNames.size());
}

KeyId findKey(std::string_view name) {
    // This bound also protects the buffer below. A table name longer than kMaxKeyNameLength could
    // not be found until the limit is raised.
    if (name.empty() || name.size() > kMaxKeyNameLength) {
        return {};
    }
    // Lower-case into a stack buffer so that a lookup never allocates.
    char buffer[kMaxKeyNameLength];
    for (size_t i = 0; i < name.size(); ++i) {
        // tolower is undefined for negative values other than EOF, hence the unsigned char: a byte
        // above 127 may be negative as a plain char.
        buffer[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    const auto& table = keyIndexByLowerName();
    const auto it = table.find(std::string_view(buffer, name.size()));
    return it == table.end() ? KeyId{} : KeyId{it->second};
}

std::string_view keyName(KeyId key) {
    if (!key.valid() || key.index >= keyCount()) {
        return {};
    }
    return kKeyNames[static_cast<size_t>(key.index)];
}

}  // namespace rf
