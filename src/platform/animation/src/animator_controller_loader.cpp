// Reads the controller file format described at the bottom of animator_controller.h. Every
// fault is collected (not only the first) so one run shows an author all that is wrong.
#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"

namespace rf {
namespace {

using Json = nlohmann::json;

std::string join(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    for (const char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}
std::string join(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

class ControllerReader {
  public:
    ControllerReader(std::string file, std::vector<AnimatorLoadError>& errors)
        : file_(std::move(file)), errors_(errors) {}

    void fault(const std::string& pointer, std::string message) {
        errors_.push_back({file_, pointer, std::move(message)});
    }

    // True when j is an object; faults on keys outside `allowed`.
    bool object(const Json& j, const std::string& at,
                std::initializer_list<std::string_view> allowed) {
        if (!j.is_object()) {
            fault(at, "expected an object");
            return false;
        }
        for (const auto& [key, value] : j.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                std::string list;
                for (const std::string_view a : allowed) {
                    list += list.empty() ? "" : ", ";
                    list += a;
                }
                fault(join(at, key), "unknown key (expected one of: " + list + ")");
            }
        }
        return true;
    }

    // Null when absent; faults when present but not an array (or empty and `nonEmpty`).
    const Json* array(const Json& obj, const std::string& at, const char* key, bool required,
                      bool nonEmpty) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) {
                fault(join(at, key), "missing: expected an array");
            }
            return nullptr;
        }
        if (!it->is_array()) {
            fault(join(at, key), "expected an array");
            return nullptr;
        }
        if (nonEmpty && it->empty()) {
            fault(join(at, key), "expected at least one entry");
            return nullptr;
        }
        return &*it;
    }

    bool string(const Json& obj, const std::string& at, const char* key, std::string& out,
                bool required) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) {
                fault(join(at, key), "missing: expected a string");
            }
            return false;
        }
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            fault(join(at, key), "expected a non-empty string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    // Reads a number into out when present; checks it lies in [lo, hi].
    bool number(const Json& obj, const std::string& at, const char* key, float& out, float lo,
                float hi, bool required = false) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) {
                fault(join(at, key), "missing: expected a number");
            }
            return false;
        }
        if (!it->is_number()) {
            fault(join(at, key), "expected a number");
            return false;
        }
        const double v = it->get<double>();
        if (!(v >= lo && v <= hi)) {
            std::ostringstream range;
            range << "expected a number in [" << lo << ", " << hi << "], got " << v;
            fault(join(at, key), range.str());
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }

    bool integer(const Json& obj, const std::string& at, const char* key, int& out) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return false;
        }
        if (!it->is_number_integer() ||
            (it->is_number_unsigned() &&
             it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) ||
            (!it->is_number_unsigned() && (it->get<int64_t>() < std::numeric_limits<int>::min() ||
                                           it->get<int64_t>() > std::numeric_limits<int>::max()))) {
            fault(join(at, key), "expected a 32-bit integer");
            return false;
        }
        out = it->get<int>();
        return true;
    }

    bool boolean(const Json& obj, const std::string& at, const char* key, bool& out) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return false;
        }
        if (!it->is_boolean()) {
            fault(join(at, key), "expected true or false");
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    bool vec3(const Json& obj, const std::string& at, const char* key, Vec3& out) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return false;
        }
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            fault(join(at, key), "expected an array of three numbers");
            return false;
        }
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        return true;
    }

    void readController(const Json& root, AnimatorController& c) {
        if (!object(root, "", {"parameters", "layers"})) {
            return;
        }
        if (const Json* params = array(root, "", "parameters", false, false)) {
            for (size_t i = 0; i < params->size(); ++i) {
                readParameter((*params)[i], join("/parameters", i), c);
            }
        }
        const Json* layers = array(root, "", "layers", true, true);
        if (layers == nullptr) {
            return;
        }
        for (size_t i = 0; i < layers->size(); ++i) {
            readLayer((*layers)[i], join("/layers", i), c);
        }
    }

  private:
    void readParameter(const Json& j, const std::string& at, AnimatorController& c) {
        if (!object(j, at, {"name", "type", "default"})) {
            return;
        }
        AnimatorParameter p;
        std::string type;
        const bool named = string(j, at, "name", p.name, true);
        if (named && c.findParameter(p.name) >= 0) {
            fault(join(at, "name"),
                  "expected a unique parameter name, '" + p.name + "' is declared twice");
        }
        if (!string(j, at, "type", type, true)) {
            return;
        }
        const std::string defaultAt = join(at, "default");
        if (type == "float") {
            p.kind = AnimatorParameterKind::Float;
            number(j, at, "default", p.defaultFloat, -std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max());
        } else if (type == "int") {
            p.kind = AnimatorParameterKind::Int;
            integer(j, at, "default", p.defaultInt);
        } else if (type == "bool") {
            p.kind = AnimatorParameterKind::Bool;
            boolean(j, at, "default", p.defaultBool);
        } else if (type == "trigger") {
            p.kind = AnimatorParameterKind::Trigger;
            if (j.contains("default")) {
                fault(defaultAt, "a trigger takes no default: it always starts clear");
            }
        } else {
            fault(join(at, "type"),
                  "expected \"float\", \"int\", \"bool\" or \"trigger\", got \"" + type + "\"");
            return;
        }
        if (named) {
            p.nameHash = animatorNameHash(p.name);
            c.parameters.push_back(std::move(p));
        }
    }

    void readLayer(const Json& j, const std::string& at, AnimatorController& c) {
        if (!object(j, at, {"name", "weight", "default_state", "states", "transitions"})) {
            return;
        }
        AnimatorLayer layer;
        if (string(j, at, "name", layer.name, true) && c.findLayer(layer.name) >= 0) {
            fault(join(at, "name"),
                  "expected a unique layer name, '" + layer.name + "' is declared twice");
        }
        layer.nameHash = animatorNameHash(layer.name);
        number(j, at, "weight", layer.defaultWeight, 0.0f, 1.0f);

        const Json* states = array(j, at, "states", true, true);
        if (states == nullptr) {
            c.layers.push_back(std::move(layer));
            return;
        }
        // Names first, so transitions can name states declared after them.
        const std::string statesAt = join(at, "states");
        for (size_t i = 0; i < states->size(); ++i) {
            readState((*states)[i], join(statesAt, i), c, layer);
        }
        std::string defaultState;
        if (string(j, at, "default_state", defaultState, false)) {
            const int index = findState(layer, defaultState);
            if (index < 0) {
                fault(join(at, "default_state"),
                      "expected the name of a state of this layer, got '" + defaultState + "'");
            } else {
                layer.defaultState = index;
            }
        }
        if (const Json* transitions = array(j, at, "transitions", false, false)) {
            const std::string transitionsAt = join(at, "transitions");
            for (size_t i = 0; i < transitions->size(); ++i) {
                readTransition((*transitions)[i], join(transitionsAt, i), c, layer);
            }
        }
        c.layers.push_back(std::move(layer));
    }

    static int findState(const AnimatorLayer& layer, std::string_view name) {
        for (size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void readState(const Json& j, const std::string& at, AnimatorController& c,
                   AnimatorLayer& layer) {
        if (!object(j, at,
                    {"name", "length", "speed", "loop", "pose", "root_velocity", "root_turn_rate",
                     "events"})) {
            return;
        }
        AnimatorState s;
        if (!string(j, at, "name", s.name, true)) {
            return;
        }
        if (findState(layer, s.name) >= 0) {
            fault(join(at, "name"),
                  "expected a state name unique in its layer, '" + s.name + "' is declared twice");
            return;
        }
        s.nameHash = animatorNameHash(s.name);
        constexpr float kLongest = 1e6f;
        number(j, at, "length", s.length, 1e-4f, kLongest);
        number(j, at, "speed", s.speed, 0.0f, 1e3f);
        boolean(j, at, "loop", s.loop);
        std::string pose;
        if (string(j, at, "pose", pose, false) && !parsePoseKind(pose, s.pose)) {
            fault(join(at, "pose"),
                  "expected one of none, idle, walk, run, aim, fire, reload, "
                  "hit, death, inspect, holster; got '" +
                      pose + "'");
        }
        vec3(j, at, "root_velocity", s.rootVelocity);
        number(j, at, "root_turn_rate", s.rootTurnRate, -1e5f, 1e5f);
        if (const Json* events = array(j, at, "events", false, false)) {
            const std::string eventsAt = join(at, "events");
            for (size_t i = 0; i < events->size(); ++i) {
                readEvent((*events)[i], join(eventsAt, i), c, s);
            }
            std::stable_sort(s.events.begin(), s.events.end(),
                             [](const AnimationEventDesc& a, const AnimationEventDesc& b) {
                                 return a.time < b.time;
                             });
        }
        layer.states.push_back(std::move(s));
    }

    void readEvent(const Json& j, const std::string& at, AnimatorController& c, AnimatorState& s) {
        if (!object(j, at, {"time", "operation", "int", "float", "bool", "string"})) {
            return;
        }
        AnimationEventDesc e;
        float seconds = 0;
        const bool timed = number(j, at, "time", seconds, 0.0f, s.length, true);
        std::string operation;
        const bool named = string(j, at, "operation", operation, true);
        int arguments = 0;
        if (integer(j, at, "int", e.intArgument)) {
            e.argumentKind = EventArgumentKind::Int;
            ++arguments;
        }
        if (number(j, at, "float", e.floatArgument, -std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max())) {
            e.argumentKind = EventArgumentKind::Float;
            ++arguments;
        }
        if (boolean(j, at, "bool", e.boolArgument)) {
            e.argumentKind = EventArgumentKind::Bool;
            ++arguments;
        }
        if (string(j, at, "string", e.stringArgument, false)) {
            e.argumentKind = EventArgumentKind::String;
            ++arguments;
        }
        if (arguments > 1) {
            fault(at, "expected at most one argument (int, float, bool or string)");
        }
        if (!timed || !named) {
            return;
        }
        e.time = seconds / s.length;
        e.operation = operationIndex(c, operation);
        s.events.push_back(std::move(e));
    }

    uint32_t operationIndex(AnimatorController& c, const std::string& name) {
        const auto [it, added] =
            operations_.try_emplace(name, static_cast<uint32_t>(c.operationNames.size()));
        if (added) {
            c.operationNames.push_back(name);
        }
        return it->second;
    }

    void readTransition(const Json& j, const std::string& at, const AnimatorController& c,
                        AnimatorLayer& layer) {
        if (!object(j, at,
                    {"from", "from_any", "to", "to_self", "exit_time", "duration", "conditions"})) {
            return;
        }
        AnimatorTransition t;
        bool ok = true;
        bool fromAny = false;
        boolean(j, at, "from_any", fromAny);
        std::string fromName;
        int from = -1;
        if (string(j, at, "from", fromName, false)) {
            if (fromAny) {
                fault(at, "expected either \"from\" or \"from_any\", not both");
                ok = false;
            }
            from = findState(layer, fromName);
            if (from < 0) {
                fault(join(at, "from"),
                      "expected the name of a state of this layer, got '" + fromName + "'");
                ok = false;
            }
        } else if (!fromAny) {
            fault(at, "missing: expected \"from\" (a state) or \"from_any\": true");
            ok = false;
        }
        std::string toName;
        if (string(j, at, "to", toName, true)) {
            t.to = findState(layer, toName);
            if (t.to < 0) {
                fault(join(at, "to"),
                      "expected the name of a state of this layer, got '" + toName + "'");
                ok = false;
            }
        } else {
            ok = false;
        }
        if (boolean(j, at, "to_self", t.toSelf) && !fromAny) {
            fault(join(at, "to_self"), "only an any-state transition takes \"to_self\"");
            ok = false;
        }
        t.hasExitTime = number(j, at, "exit_time", t.exitTime, 0.0f, 1e6f);
        number(j, at, "duration", t.duration, 0.0f, 1e6f);
        if (const Json* conditions = array(j, at, "conditions", false, false)) {
            const std::string conditionsAt = join(at, "conditions");
            for (size_t i = 0; i < conditions->size(); ++i) {
                ok &= readCondition((*conditions)[i], join(conditionsAt, i), c, t);
            }
        }
        if (!t.hasExitTime && t.conditions.empty() && ok) {
            fault(at,
                  "expected an \"exit_time\" or at least one condition: otherwise the "
                  "transition would fire at once, every time");
            ok = false;
        }
        if (!ok) {
            return;
        }
        if (fromAny) {
            layer.anyStateTransitions.push_back(std::move(t));
        } else {
            layer.states[from].transitions.push_back(std::move(t));
        }
    }

    bool readCondition(const Json& j, const std::string& at, const AnimatorController& c,
                       AnimatorTransition& t) {
        if (!object(j, at, {"parameter", "test", "value"})) {
            return false;
        }
        std::string name;
        std::string test;
        const bool named = string(j, at, "parameter", name, true);
        const bool tested = string(j, at, "test", test, true);
        if (!named || !tested) {
            return false;
        }
        TransitionCondition cond;
        cond.parameter = c.findParameter(name);
        if (cond.parameter < 0) {
            fault(join(at, "parameter"),
                  "expected the name of a declared parameter, got '" + name + "'");
            return false;
        }
        const AnimatorParameterKind kind = c.parameters[cond.parameter].kind;
        const std::string testAt = join(at, "test");
        const bool hasValue = j.contains("value");
        const auto unsuitable = [&](const char* tests) {
            fault(testAt, std::string("expected ") + tests + " for the " +
                              animatorParameterKindName(kind) + " parameter '" + name +
                              "', got \"" + test + "\"");
            return false;
        };
        switch (kind) {
            case AnimatorParameterKind::Float:
                if (test == "greater") {
                    cond.kind = ConditionKind::FloatGreater;
                } else if (test == "less") {
                    cond.kind = ConditionKind::FloatLess;
                } else {
                    return unsuitable("\"greater\" or \"less\"");
                }
                return number(j, at, "value", cond.floatValue, -std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::max(), true) &&
                       add(t, cond);
            case AnimatorParameterKind::Int:
                if (test == "equals") {
                    cond.kind = ConditionKind::IntEquals;
                } else if (test == "not_equals") {
                    cond.kind = ConditionKind::IntNotEquals;
                } else if (test == "greater") {
                    cond.kind = ConditionKind::IntGreater;
                } else if (test == "less") {
                    cond.kind = ConditionKind::IntLess;
                } else {
                    return unsuitable("\"equals\", \"not_equals\", \"greater\" or \"less\"");
                }
                if (!hasValue) {
                    fault(join(at, "value"), "missing: expected an integer");
                    return false;
                }
                return integer(j, at, "value", cond.intValue) && add(t, cond);
            case AnimatorParameterKind::Bool:
                if (test == "true") {
                    cond.kind = ConditionKind::BoolTrue;
                } else if (test == "false") {
                    cond.kind = ConditionKind::BoolFalse;
                } else {
                    return unsuitable("\"true\" or \"false\"");
                }
                break;
            case AnimatorParameterKind::Trigger:
                if (test != "set") {
                    return unsuitable("\"set\"");
                }
                cond.kind = ConditionKind::TriggerSet;
                break;
        }
        if (hasValue) {
            fault(join(at, "value"),
                  std::string("a ") + animatorParameterKindName(kind) + " test takes no value");
            return false;
        }
        return add(t, cond);
    }

    static bool add(AnimatorTransition& t, const TransitionCondition& cond) {
        t.conditions.push_back(cond);
        return true;
    }

    std::string file_;
    std::vector<AnimatorLoadError>& errors_;
    std::map<std::string, uint32_t, std::less<>> operations_;
};

AnimatorControllerLoad finish(std::shared_ptr<AnimatorController> controller,
                              std::vector<AnimatorLoadError> errors) {
    AnimatorControllerLoad out;
    if (errors.empty()) {
        out.controller = std::move(controller);
    }
    for (const AnimatorLoadError& e : errors) {
        logError("Animator controller rejected: " + e.text());
    }
    out.errors = std::move(errors);
    return out;
}

}  // namespace

AnimatorControllerLoad parseAnimatorController(std::string_view json, std::string_view fileName) {
    auto controller = std::make_shared<AnimatorController>();
    controller->sourceName = fileName;
    std::vector<AnimatorLoadError> errors;
    ControllerReader reader(controller->sourceName, errors);
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        reader.fault("", std::string("expected valid JSON: ") + e.what());
        return finish(nullptr, std::move(errors));
    }
    reader.readController(root, *controller);
    return finish(std::move(controller), std::move(errors));
}

AnimatorControllerLoad loadAnimatorController(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return finish(nullptr, {{path, "", "expected a readable file"}});
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseAnimatorController(text.str(), path);
}

}  // namespace rf
