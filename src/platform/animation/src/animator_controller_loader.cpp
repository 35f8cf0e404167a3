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
#include "platform/core/json_reader.h"
#include "platform/core/log.h"

namespace rf {
namespace {

using Json = nlohmann::json;

// Walks the parsed JSON from the top down and fills an AnimatorController. The small readers
// return true only when the key is present with a fitting value, so an absent optional key leaves
// the default of the struct in place. `at` is the JSON pointer of the value being read, passed
// along so that a fault can name its place.
class ControllerReader {
  public:
    explicit ControllerReader(JsonReader& reader) : reader_(reader) {}

    // Records what was expected at the place and returns normally, so reading goes on. One
    // recorded fault is enough for finish() to withhold the controller.
    void fault(const std::string& pointer, std::string_view expected) {
        reader_.error(pointer, expected);
    }

    // True when j is an object; faults on keys outside `allowed`.
    bool object(const Json& j, const std::string& at,
                std::initializer_list<std::string_view> allowed) {
        if (!j.is_object()) {
            fault(at, "an object");
            return false;
        }
        return reader_.root(j, at).object(allowed);
    }

    // Null when absent; faults when present but not an array (or empty and `nonEmpty`).
    const Json* array(const Json& obj, const std::string& at, const char* key, bool required,
                      bool nonEmpty) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) {
                fault(jsonPointer(at, key), "an array (missing)");
            }
            return nullptr;
        }
        if (!it->is_array()) {
            fault(jsonPointer(at, key), "an array");
            return nullptr;
        }
        if (nonEmpty && it->empty()) {
            fault(jsonPointer(at, key), "at least one entry");
            return nullptr;
        }
        // Points into the parsed document, so it is good only as long as that document lives.
        return &*it;
    }

    // An absent optional string returns false without a fault, but one that is present must be a
    // non-empty string even when it is optional. `out` changes only on success.
    bool string(const Json& obj, const std::string& at, const char* key, std::string& out,
                bool required) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) {
                fault(jsonPointer(at, key), "a string (missing)");
            }
            return false;
        }
        // The type test has to come first: get_ref() throws when the value is not a string.
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            fault(jsonPointer(at, key), "a non-empty string");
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
                fault(jsonPointer(at, key), "a number (missing)");
            }
            return false;
        }
        // Held as a double until the range is checked, so a value too large for a float, such as
        // 1e39, is still seen as it was written.
        double v = 0;
        if (!jsonToDouble(*it, v)) {
            fault(jsonPointer(at, key), "a finite number");
            return false;
        }
        if (!(v >= lo && v <= hi)) {
            std::ostringstream range;
            range << "a number in [" << lo << ", " << hi << "], got " << v;
            fault(jsonPointer(at, key), range.str());
            return false;
        }
        // The bounds are floats, so a value that passed the check cannot overflow in this cast.
        out = static_cast<float>(v);
        return true;
    }

    bool integer(const Json& obj, const std::string& at, const char* key, int& out) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return false;
        }
        // Rejects 3.0 as well as 3.5, because the parser stores both as floating-point numbers.
        if (!it->is_number_integer() || !jsonToInteger(*it, out)) {
            fault(jsonPointer(at, key), "a 32-bit integer");
            return false;
        }
        return true;
    }

    bool boolean(const Json& obj, const std::string& at, const char* key, bool& out) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return false;
        }
        // Only the JSON literals count; 0, 1 and "true" are faults.
        if (!it->is_boolean()) {
            fault(jsonPointer(at, key), "true or false");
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
        // Filled aside first, so that a bad third number does not leave `out` half written. The
        // size is tested before the elements are indexed.
        Vec3 v;
        if (!it->is_array() || it->size() != 3 || !jsonToFloat((*it)[0], v.x) ||
            !jsonToFloat((*it)[1], v.y) || !jsonToFloat((*it)[2], v.z)) {
            fault(jsonPointer(at, key), "an array of three finite numbers");
            return false;
        }
        out = v;
        return true;
    }

    void readController(const Json& root, AnimatorController& c) {
        if (!object(root, "", {"parameters", "layers"})) {
            return;
        }
        // Parameters are read before layers, because the conditions inside the layers look them up
        // in c.parameters.
        if (const Json* params = array(root, "", "parameters", false, false)) {
            for (size_t i = 0; i < params->size(); ++i) {
                readParameter((*params)[i], jsonPointer("/parameters", i), c);
            }
        }
        // Required and not empty: a controller without a layer is a fault, while one without
        // parameters is accepted.
        const Json* layers = array(root, "", "layers", true, true);
        if (layers == nullptr) {
            return;
        }
        for (size_t i = 0; i < layers->size(); ++i) {
            readLayer((*layers)[i], jsonPointer("/layers", i), c);
        }
    }

  private:
    void readParameter(const Json& j, const std::string& at, AnimatorController& c) {
        if (!object(j, at, {"name", "type", "default"})) {
            return;
        }
        AnimatorParameter p;
        std::string type;
        // A missing name does not end the reading, so faults in the type and default show up in
        // the same run.
        const bool named = string(j, at, "name", p.name, true);
        // A duplicate is reported but still added below; the fault keeps the controller from being
        // handed out.
        if (named && c.findParameter(p.name) >= 0) {
            fault(jsonPointer(at, "name"),
                  "a unique parameter name, '" + p.name + "' is declared twice");
        }
        if (!string(j, at, "type", type, true)) {
            return;
        }
        const std::string defaultAt = jsonPointer(at, "default");
        if (type == "float") {
            p.kind = AnimatorParameterKind::Float;
            // The limits admit any finite float. Without the key, defaultFloat keeps its initial
            // value.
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
            fault(jsonPointer(at, "type"),
                  "\"float\", \"int\", \"bool\" or \"trigger\", got \"" + type + "\"");
            // The parameter is not stored, so a condition that names it reports a fault of its
            // own.
            return;
        }
        if (named) {
            // Set before the parameter is added, because findParameter() compares hashes before
            // names.
            p.nameHash = animatorNameHash(p.name);
            c.parameters.push_back(std::move(p));
        }
    }

    void readLayer(const Json& j, const std::string& at, AnimatorController& c) {
        if (!object(j, at, {"name", "weight", "default_state", "states", "transitions"})) {
            return;
        }
        AnimatorLayer layer;
        // Looks only at layers already added to c; this one is added at the end of the method.
        if (string(j, at, "name", layer.name, true) && c.findLayer(layer.name) >= 0) {
            fault(jsonPointer(at, "name"),
                  "a unique layer name, '" + layer.name + "' is declared twice");
        }
        layer.nameHash = animatorNameHash(layer.name);
        number(j, at, "weight", layer.defaultWeight, 0.0f, 1.0f);

        const Json* states = array(j, at, "states", true, true);
        if (states == nullptr) {
            // Added even without states, so that a later layer with the same name is still
            // recognised as a duplicate.
            c.layers.push_back(std::move(layer));
            return;
        }
        // Names first, so transitions can name states declared after them.
        const std::string statesAt = jsonPointer(at, "states");
        for (size_t i = 0; i < states->size(); ++i) {
            readState((*states)[i], jsonPointer(statesAt, i), c, layer);
        }
        std::string defaultState;
        // Resolved after the states are read, because it is stored as an index into them. Without
        // the key the layer keeps its initial defaultState.
        if (string(j, at, "default_state", defaultState, false)) {
            const int index = findState(layer, defaultState);
            if (index < 0) {
                fault(jsonPointer(at, "default_state"),
                      "the name of a state of this layer, got '" + defaultState + "'");
            } else {
                layer.defaultState = index;
            }
        }
        // Read last, since both ends of a transition are looked up among the states and the
        // transition is stored inside the state it leaves.
        if (const Json* transitions = array(j, at, "transitions", false, false)) {
            const std::string transitionsAt = jsonPointer(at, "transitions");
            for (size_t i = 0; i < transitions->size(); ++i) {
                readTransition((*transitions)[i], jsonPointer(transitionsAt, i), c, layer);
            }
        }
        c.layers.push_back(std::move(layer));
    }

    // Searches the layer still being built, which c.findState() cannot reach because the layer is
    // not yet in c.layers. Returns -1 when no state has the name.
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
        // A state without a name is dropped, as default_state and the transitions can refer to it
        // by name only.
        if (!string(j, at, "name", s.name, true)) {
            return;
        }
        // The first state keeps the name and the second is dropped, so transitions resolve to the
        // first.
        if (findState(layer, s.name) >= 0) {
            fault(jsonPointer(at, "name"),
                  "a state name unique in its layer, '" + s.name + "' is declared twice");
            return;
        }
        s.nameHash = animatorNameHash(s.name);
        constexpr float kLongest = 1e6f;
        // Read before the events, which are checked against the length and divided by it. The
        // lower bound above zero keeps that division defined.
        number(j, at, "length", s.length, 1e-4f, kLongest);
        // A speed of 0 is accepted, a negative one is not.
        number(j, at, "speed", s.speed, 0.0f, 1e3f);
        boolean(j, at, "loop", s.loop);
        std::string pose;
        // An unknown name leaves s.pose as it was. The names in the message are written out by
        // hand, so a new pose kind has to be added there too.
        if (string(j, at, "pose", pose, false) && !parsePoseKind(pose, s.pose)) {
            fault(jsonPointer(at, "pose"),
                  "one of none, idle, walk, run, aim, fire, reload, "
                  "hit, death, inspect, holster; got '" +
                      pose + "'");
        }
        vec3(j, at, "root_velocity", s.rootVelocity);
        number(j, at, "root_turn_rate", s.rootTurnRate, -1e5f, 1e5f);
        if (const Json* events = array(j, at, "events", false, false)) {
            const std::string eventsAt = jsonPointer(at, "events");
            for (size_t i = 0; i < events->size(); ++i) {
                readEvent((*events)[i], jsonPointer(eventsAt, i), c, s);
            }
            // The sort is stable, so events at the same time keep their order in the file: times
            // 0.5, 0.2, 0.5 become 0.2 and then the two at 0.5 as written.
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
        // Given in seconds from the start of the state and limited by its length, so the state's
        // length must already be set.
        const bool timed = number(j, at, "time", seconds, 0.0f, s.length, true);
        std::string operation;
        const bool named = string(j, at, "operation", operation, true);
        // The four argument keys are all tried, so that giving several is noticed. A key with an
        // unfitting value reports its own fault and is not counted.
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
            fault(at, "at most one argument (int, float, bool or string)");
        }
        // Tested only now, so that faults in the arguments are reported even when the time or
        // operation is bad.
        if (!timed || !named) {
            return;
        }
        // Stored as a fraction of the length: 0.5 seconds into a state of 2 seconds becomes 0.25.
        e.time = seconds / s.length;
        e.operation = operationIndex(c, operation);
        s.events.push_back(std::move(e));
    }

    // Numbers operations in the order they are first used. If the events name "step", "reload" and
    // "step", they get 0, 1 and 0, and operationNames holds two entries.
    uint32_t operationIndex(AnimatorController& c, const std::string& name) {
        // The number offered is the current size of operationNames, so the map and the vector have
        // to grow together.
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
        // Collects the outcome of the checks without returning early, so one run reports the
        // faults in the remaining keys too. The transition is stored only if it is still true at
        // the end.
        bool ok = true;
        bool fromAny = false;
        boolean(j, at, "from_any", fromAny);
        std::string fromName;
        int from = -1;
        if (string(j, at, "from", fromName, false)) {
            if (fromAny) {
                fault(at, "either \"from\" or \"from_any\", not both");
                ok = false;
            }
            // Looked up even when "from_any" is given as well, so a wrong name is reported along
            // with the conflict.
            from = findState(layer, fromName);
            if (from < 0) {
                fault(jsonPointer(at, "from"),
                      "the name of a state of this layer, got '" + fromName + "'");
                ok = false;
            }
        } else if (!fromAny) {
            fault(at, "\"from\" (a state) or \"from_any\": true (missing)");
            ok = false;
        }
        std::string toName;
        if (string(j, at, "to", toName, true)) {
            t.to = findState(layer, toName);
            if (t.to < 0) {
                fault(jsonPointer(at, "to"),
                      "the name of a state of this layer, got '" + toName + "'");
                ok = false;
            }
        } else {
            ok = false;
        }
        // The presence of the key is what counts: "to_self": false is also a fault on a transition
        // that starts from a named state.
        if (boolean(j, at, "to_self", t.toSelf) && !fromAny) {
            fault(jsonPointer(at, "to_self"), "only an any-state transition takes \"to_self\"");
            ok = false;
        }
        // Presence counts here too: "exit_time": 0 sets hasExitTime just as 0.9 does.
        t.hasExitTime = number(j, at, "exit_time", t.exitTime, 0.0f, 1e6f);
        number(j, at, "duration", t.duration, 0.0f, 1e6f);
        if (const Json* conditions = array(j, at, "conditions", false, false)) {
            const std::string conditionsAt = jsonPointer(at, "conditions");
            for (size_t i = 0; i < conditions->size(); ++i) {
                // The &= operator calls readCondition() even after an earlier condition has
                // failed, so the faults of later ones are reported too.
                ok &= readCondition((*conditions)[i], jsonPointer(conditionsAt, i), c, t);
            }
        }
        // `ok` is part of the test so that conditions that were given but found faulty do not draw
        // this message as well.
        if (!t.hasExitTime && t.conditions.empty() && ok) {
            fault(at,
                  "an \"exit_time\" or at least one condition: otherwise the "
                  "transition would fire at once, every time");
            ok = false;
        }
        if (!ok) {
            return;
        }
        if (fromAny) {
            layer.anyStateTransitions.push_back(std::move(t));
        } else {
            // `from` is a valid index here: a name that was missing or not found has cleared `ok`.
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
        // Both keys are read before either result is tested, so a condition that lacks both
        // reports both.
        const bool named = string(j, at, "parameter", name, true);
        const bool tested = string(j, at, "test", test, true);
        if (!named || !tested) {
            return false;
        }
        TransitionCondition cond;
        cond.parameter = c.findParameter(name);
        if (cond.parameter < 0) {
            fault(jsonPointer(at, "parameter"),
                  "the name of a declared parameter, got '" + name + "'");
            return false;
        }
        // The kind of the parameter decides which tests are allowed and whether a value is needed.
        // For a float parameter, test "greater" with value 0.1 becomes FloatGreater with
        // floatValue 0.1.
        const AnimatorParameterKind kind = c.parameters[cond.parameter].kind;
        const std::string testAt = jsonPointer(at, "test");
        const bool hasValue = j.contains("value");
        // Returns false so that a case can report the fault and leave in one statement.
        const auto unsuitable = [&](const char* tests) {
            fault(testAt, std::string(tests) + " for the " + animatorParameterKindName(kind) +
                              " parameter '" + name + "', got \"" + test + "\"");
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
                // The value is required, and the && chain adds the condition only once the value
                // has been read.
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
                // integer() stays silent about an absent key, so the missing value has to be
                // reported here.
                if (!hasValue) {
                    fault(jsonPointer(at, "value"), "an integer (missing)");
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
        // Bool and trigger tests arrive here, while the float and int cases have returned from the
        // switch. The name of the test says everything, so a value is a fault.
        if (hasValue) {
            fault(jsonPointer(at, "value"),
                  std::string("a ") + animatorParameterKindName(kind) + " test takes no value");
            return false;
        }
        return add(t, cond);
    }

    // Returns true so that it can end an && chain or a return statement.
    static bool add(AnimatorTransition& t, const TransitionCondition& cond) {
        t.conditions.push_back(cond);
        return true;
    }

    JsonReader& reader_;
    // Operation name to its index in operationNames. It belongs to the reader, so a name shared by
    // several layers gets one number.
    std::map<std::string, uint32_t, std::less<>> operations_;
};

// All or nothing: a single error leaves the controller null, so a caller does not get one that was
// read only in part. The errors are logged one by one and also handed to the caller.
AnimatorControllerLoad finish(std::shared_ptr<AnimatorController> controller,
                              std::vector<DataError> errors) {
    AnimatorControllerLoad out;
    if (errors.empty()) {
        out.controller = std::move(controller);
    }
    for (const DataError& e : errors) {
        logError("Animator controller rejected: " + e.describe());
    }
    out.errors = std::move(errors);
    return out;
}

}  // namespace

AnimatorControllerLoad parseAnimatorController(std::string_view json, std::string_view fileName) {
    auto controller = std::make_shared<AnimatorController>();
    // Set before the reader is made, since the reader is given this name.
    controller->sourceName = fileName;
    DataReport report;
    JsonReader reader(controller->sourceName, report);
    const std::optional<Json> root = reader.parse(json);
    // No document came out of the parser, so there is nothing to walk; what it reported goes to
    // the caller.
    if (!root) {
        return finish(nullptr, std::move(report.errors));
    }
    ControllerReader(reader).readController(*root, *controller);
    // The controller is passed on even after faults, and finish() drops it if the report holds
    // any.
    return finish(std::move(controller), std::move(report.errors));
}

AnimatorControllerLoad loadAnimatorController(const std::string& path) {
    // Binary mode hands the parser the bytes as they are, without newline translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A file that cannot be opened is reported in the same form as a fault in its content,
        // with an empty pointer.
        return finish(nullptr, {{path, "", "a readable file"}});
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseAnimatorController(text.str(), path);
}

}  // namespace rf
