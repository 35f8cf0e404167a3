// Keyboard keys by the names SDL gives them ("A", "1", "Left Shift", "Escape", "F1", "Keypad 4"),
// resolved once to a small id so that per-frame key reads are array lookups.
#pragma once

#include <cstdint>
#include <string_view>

namespace rf {

// A key of the fixed key table. Ids never change while the program runs.
struct KeyId {
    int16_t index = -1;  // position in the key table, 0..keyCount()-1; -1 = no key
    constexpr bool valid() const { return index >= 0; }
    constexpr bool operator==(const KeyId&) const = default;
};

// Number of keys in the table.
int keyCount();

// The key with this name, compared without regard to case ("left shift" finds "Left Shift");
// an invalid id when the table has no such key.
KeyId findKey(std::string_view name);

// The key's name as SDL writes it; "" for an invalid id.
std::string_view keyName(KeyId key);

}  // namespace rf
