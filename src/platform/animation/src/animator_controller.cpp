/*
 * Finds a controller's parameters, layers and states by name, and names the parameter kinds for
 * messages. The three searches work alike: they compare hashes first and the text only when the
 * hashes agree, so two names with the same hash are not confused. The result is an index, or -1
 * when nothing matches.
 */
#include "platform/animation/animator_controller.h"

namespace rf {

const char* animatorParameterKindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Float:
            return "float";
        case AnimatorParameterKind::Int:
            return "int";
        case AnimatorParameterKind::Bool:
            return "bool";
        case AnimatorParameterKind::Trigger:
            return "trigger";
    }
    return "unknown";
}

int AnimatorController::findParameter(std::string_view name) const {
    const uint32_t hash = animatorNameHash(name);
    for (size_t i = 0; i < parameters.size(); ++i) {
        // An entry can be found only once its nameHash is set, so whoever fills the vector must
        // set it first.
        if (parameters[i].nameHash == hash && parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::findLayer(std::string_view name) const {
    const uint32_t hash = animatorNameHash(name);
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].nameHash == hash && layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::findState(int layer, std::string_view name) const {
    // The range check lets a caller pass on the -1 of a failed findLayer().
    if (layer < 0 || layer >= static_cast<int>(layers.size())) {
        return -1;
    }
    const uint32_t hash = animatorNameHash(name);
    const std::vector<AnimatorState>& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == hash && states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace rf
