// Generation-checked slot tables: the one way the engine hands out ids to what it owns.
//
// A table keeps values in slots and gives out ids (slot index + the slot's generation). Removing
// a value bumps its slot's generation, so every id to it reads as stale from then on, even after
// the slot holds something new. Ids are small values passed by copy; a default id is "none".
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace rf {

// The id of a value in a SlotTable. Tag makes ids of different tables different types.
template <class Tag>
struct SlotId {
    uint32_t index = 0;       // the slot in its table
    uint32_t generation = 0;  // the slot's generation when the id was made; 0 = none

    constexpr bool isNull() const { return generation == 0; }
    constexpr bool operator==(const SlotId&) const = default;
};

// Values of type T (default-constructible) under ids of type Id: any aggregate with a uint32_t
// `index` and `generation`, made as Id{index, generation}. A slot's generation is odd while it
// holds a value and even while it is free, so 0 (the "none" generation) never matches. Freed
// slots are reused most recently freed first.
template <class T, class Id>
class SlotTable {
  public:
    // A default-made value in a free slot.
    Id add() { return add(T{}); }
    Id add(T value) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[slot];
        s.value = std::move(value);
        s.generation = nextGeneration(s.generation);
        ++liveCount_;
        return Id{slot, s.generation};
    }

    bool contains(Id id) const {
        return id.index < slots_.size() && slots_[id.index].generation == id.generation;
    }
    // The value behind `id`, or nullptr when the id is none or stale.
    T* get(Id id) { return contains(id) ? &slots_[id.index].value : nullptr; }
    const T* get(Id id) const { return contains(id) ? &slots_[id.index].value : nullptr; }

    // Ends the value behind `id` (resets it to a default-made one, releasing what it owned) and
    // frees its slot. False, and nothing changes, when the id is none or stale.
    bool remove(Id id) {
        if (!contains(id)) {
            return false;
        }
        Slot& s = slots_[id.index];
        s.value = T{};
        s.generation = nextGeneration(s.generation);
        free_.push_back(id.index);
        --liveCount_;
        return true;
    }

    // Values in use.
    size_t size() const { return liveCount_; }
    // Makes room for `slots` slots, so that adding up to that many allocates nothing.
    void reserve(size_t slots) {
        slots_.reserve(slots);
        free_.reserve(slots);
    }

    // By slot number, for code that keeps slot numbers among its own data. Slots are numbered
    // 0 .. slotCount() - 1; a free slot holds a default-made value.
    uint32_t slotCount() const { return static_cast<uint32_t>(slots_.size()); }
    bool isLive(uint32_t slot) const { return (slots_[slot].generation & 1u) != 0; }
    uint32_t generationAt(uint32_t slot) const { return slots_[slot].generation; }
    // The id of the value in a slot in use.
    Id idAt(uint32_t slot) const { return Id{slot, slots_[slot].generation}; }
    T& operator[](uint32_t slot) { return slots_[slot].value; }
    const T& operator[](uint32_t slot) const { return slots_[slot].value; }
    // The slot of a value held by this table.
    uint32_t slotOf(const T& value) const {
        const auto* first = reinterpret_cast<const std::byte*>(&slots_.front().value);
        const auto* at = reinterpret_cast<const std::byte*>(&value);
        return static_cast<uint32_t>(static_cast<size_t>(at - first) / sizeof(Slot));
    }

    // Calls f(slot, value) for every value in use, in slot order.
    template <class F>
    void forEach(F&& f) {
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            if (isLive(i)) {
                f(i, slots_[i].value);
            }
        }
    }
    template <class F>
    void forEach(F&& f) const {
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            if (isLive(i)) {
                f(i, slots_[i].value);
            }
        }
    }

  private:
    struct Slot {
        T value{};
        uint32_t generation = 0;
    };
    // Past the largest (odd) generation a freed slot goes to 2, never to 0, the generation of
    // "none".
    static uint32_t nextGeneration(uint32_t g) { return g == UINT32_MAX ? 2u : g + 1; }

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t liveCount_ = 0;
};

}  // namespace rf
