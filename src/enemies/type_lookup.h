// Finding components of framework types that another folder of the framework defines, by their
// registered type name, so that a part works (and is tested) before that type exists.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace enemies {

// The first live component of the registered type (or a subtype) on the object, or null.
rf::Component* componentNamed(const rf::SceneObject& object, std::string_view typeName);
// The same on the object and then its descendants, depth first (active ones only).
rf::Component* componentNamedInChildren(const rf::SceneObject& object, std::string_view typeName);
// A registered bool field of a component, or `fallback` when it has none of that name.
bool boolField(const rf::Component& component, std::string_view field, bool fallback);

}  // namespace enemies
