#include "platform/core/handle.h"

namespace rf {

HandleTable::Id HandleTable::add(void* target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].target = target;
    return {index, slots_[index].generation};
}

void HandleTable::remove(Id id) {
    Slot& s = slots_[id.index];
    if (id.index == 0 || s.generation != id.generation) {
        return;
    }
    s.target = nullptr;
    // Skip generation 0 on wrap-around: it is the empty reference's generation.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    free_.push_back(id.index);
}

HandleTable& HandleTable::objects() {
    static HandleTable table;
    return table;
}

HandleTable& HandleTable::components() {
    static HandleTable table;
    return table;
}

}  // namespace rf
