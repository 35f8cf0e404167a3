/*
 * Builds a JSON picture of the run's state and writes it to a file. makeStateDump() gathers the
 * run's totals, preferences and log, then walks the scene's objects, using the type registry's
 * field descriptions to write out components without knowing their classes. UI rectangles are
 * collected beforehand, so each object needs just one lookup. Writing is a separate step that
 * takes the finished JSON.
 */
#include "app/state_dump.h"

#include <fstream>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_system.h"

namespace rf::app {

using nlohmann::json;

namespace {

// Climbs the parents and puts each name in front, giving "Root/Arm/Hand". Siblings with the same
// name share a path, so it is not a unique key.
std::string pathOf(const SceneObject& o) {
    std::string path = o.name();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

json componentsOf(const SceneObject& o) {
    json comps = json::object();
    for (size_t i = 0; i < o.componentCount(); ++i) {
        const Component* c = o.componentAt(i);
        if (!c) {
            continue;
        }
        json fields = json::object();
        for (const FieldInfo& f : c->type().fields()) {
            // A field without a dump function is left out of the output altogether.
            if (f.dump) {
                f.dump(*c, fields[f.name]);
            }
        }
        std::string key = c->type().name();
        // JSON keys must differ, so repeated types on one object are numbered from the second on:
        // "Door", "Door (2)", "Door (3)".
        for (int n = 2; comps.contains(key); ++n) {
            key = c->type().name() + " (" + std::to_string(n) + ")";
        }
        comps[key] = std::move(fields);
    }
    return comps;
}

// x, y, width, height in pixels from the top-left corner (the UI measures from the bottom-left).
json topLeftRect(const UiBox& box) {
    // On a screen 720 high, a box from y 600 to 700 starts at 720 - 700 = 20 from the top and is
    // 100 high.
    const float screenHeight = uiScreenSize().y;
    return json::array(
        {box.min.x, screenHeight - box.max.y, box.max.x - box.min.x, box.max.y - box.min.y});
}

}  // namespace

json makeStateDump(Engine& engine, const PreferenceStore* prefs, UiSystem* ui) {
    json d;
    d["scene"] = engine.scene().name();
    d["frame"] = Time::frameCount();
    d["time"] = Time::timeAsDouble();
    d["scene_loads"] = engine.loadHistory();
    // With no store the key is still written, as an empty object.
    json p = json::object();
    if (prefs) {
        for (const auto& [key, value] : prefs->values()) {
            p[key] = value;
        }
    }
    d["prefs"] = std::move(p);
    json log = json::array();
    for (const LogEntry& e : logEntries()) {
        log.push_back({{"level", logLevelName(e.level)}, {"text", e.text}});
    }
    d["log"] = std::move(log);
    // Keyed by object address, which serves only within this call. emplace keeps the first
    // rectangle if an object is listed twice.
    std::unordered_map<const SceneObject*, UiBox> uiRects;
    if (ui) {
        for (const UiElement& e : ui->layout()) {
            uiRects.emplace(e.object, e.screenRect);
        }
    }
    json objects = json::array();
    for (const auto& o : engine.scene().objects()) {
        if (o->destroyed()) {
            continue;
        }
        json pos, euler;
        FieldCodec<Vec3>::dump(o->transform().position(), pos);
        FieldCodec<Vec3>::dump(o->transform().eulerAngles(), euler);
        json entry = {{"path", pathOf(*o)},
                      {"name", o->name()},
                      {"tag", o->tagName()},
                      {"layer", o->layer()},
                      {"active", o->activeInHierarchy()},
                      {"position", std::move(pos)},
                      {"euler", std::move(euler)},
                      {"components", componentsOf(*o)}};
        if (const auto rect = uiRects.find(o.get()); rect != uiRects.end()) {
            entry["screenRect"] = topLeftRect(rect->second);
        }
        objects.push_back(std::move(entry));
    }
    d["objects"] = std::move(objects);
    return d;
}

bool writeStateDump(const std::string& path, const json& dump) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Log lines are escaped already; anything else that is not UTF-8 is marked, never fatal.
    out << dump.dump(1, ' ', false, json::error_handler_t::replace) << "\n";
    // Pushes buffered data out so that a late write error shows in the stream state. The test
    // below thus covers a failed open, a failed write and a failed flush.
    out.flush();
    if (!out) {
        logError("could not write the state dump to \"" + path + "\"");
        return false;
    }
    return true;
}

}  // namespace rf::app
