/*
 * Finds components by comparing registered type information and reads a bool by dumping the field
 * to JSON. An unknown type name gives null, and an unusable field gives the fallback.
 */
#include "enemies/type_lookup.h"

#include <nlohmann/json.hpp>

#include "platform/core/type_registry.h"

namespace enemies {

rf::Component* componentNamed(const rf::SceneObject& object, std::string_view typeName) {
    const rf::TypeInfo* wanted = rf::TypeRegistry::global().find(typeName);
    if (!wanted) {
        return nullptr;
    }
    for (size_t i = 0; i < object.componentCount(); ++i) {
        rf::Component* c = object.componentAt(i);
        if (c && c->type().isA(*wanted)) {
            return c;
        }
    }
    return nullptr;
}

rf::Component* componentNamedInChildren(const rf::SceneObject& object, std::string_view typeName) {
    if (rf::Component* c = componentNamed(object, typeName)) {
        return c;
    }
    for (const rf::SceneObject* child : object.children()) {
        // An inactive or destroyed child hides its whole subtree. The starting object is checked
        // without this test, so its own component is found even while it is inactive.
        if (!child->activeInHierarchy() || child->destroyed()) {
            continue;
        }
        if (rf::Component* c = componentNamedInChildren(*child, typeName)) {
            return c;
        }
    }
    return nullptr;
}

bool boolField(const rf::Component& component, std::string_view field, bool fallback) {
    const rf::FieldInfo* info = component.type().findField(field);
    if (!info || !info->dump) {
        return fallback;
    }
    nlohmann::json value;
    info->dump(component, value);
    // There is no conversion: a field that dumps as the number 1 still returns the fallback.
    return value.is_boolean() ? value.get<bool>() : fallback;
}

}  // namespace enemies
