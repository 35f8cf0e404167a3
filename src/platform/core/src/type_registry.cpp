/*
 * Answers questions about registered types: ancestry by walking the base pointers, fields by a
 * linear search on name, types by a map lookup. Operations are owned by one list and reached
 * through a second table indexed by message id.
 */
#include "platform/core/type_registry.h"

namespace rf {

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

const FieldInfo* TypeInfo::findField(std::string_view name) const {
    for (const FieldInfo& f : fields_) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

void TypeInfo::addOperation(std::unique_ptr<Operation> op) {
    const MessageId id = op->message;
    // Message ids index the table directly: id 7 needs 8 slots, and the gaps hold null.
    if (dispatch_.size() <= id) {
        dispatch_.resize(id + 1, nullptr);
    }
    for (auto& existing : operations_) {
        if (existing->message == id) {
            // A subclass registering the same name replaces the inherited entry.
            existing = std::move(op);
            // The move above destroyed the old operation, so the table's raw pointer must be
            // renewed.
            dispatch_[id] = existing.get();
            return;
        }
    }
    dispatch_[id] = op.get();
    operations_.push_back(std::move(op));
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry r;
    return r;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

}  // namespace rf
