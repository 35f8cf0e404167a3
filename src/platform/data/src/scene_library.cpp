/*
 * Turns JSON documents into live scenes and reusable templates. SceneLibrary finds and parses the
 * files, and for each document a DocumentReader creates the objects and components, queues their
 * field values and applies them once the whole tree exists. Templates are loaded on demand, either
 * when an object places one or when a field refers to one, and are then kept by name. Most
 * problems are added to a DataReport and the work goes on with the next item, so one load can show
 * many errors; success means that no error was added.
 */
#include "platform/data/scene_library.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/tags.h"
#include "platform/core/type_registry.h"
#include "platform/core/utf8.h"

namespace rf {

using nlohmann::json;

namespace {

// Shown when checkKeys meets an unknown key; keep it in step with the list there.
constexpr std::string_view kObjectKeys =
    "one of the object keys (name, tag, layer, active, position, rotation, scale, keepOnLoad, "
    "components, children, template, overrides)";

}  // namespace

// Builds one document into a scene in two passes: objects and components first, then fields,
// so that references may point anywhere in the document.
class DocumentReader final : public FieldContext {
  public:
    // A scene that isn't live is taken to hold templates, which changes where reference paths
    // start and turns keepOnLoad off.
    DocumentReader(SceneLibrary& library, Scene& scene, JsonReader& reader)
        : library_(library), scene_(scene), reader_(reader), isTemplate_(!scene.isLive()) {}

    // Builds one object and, by recursion, its children. Returns null, with the error reported,
    // when the description isn't an object or its template can't be placed; a null child doesn't
    // stop its siblings. Placement is read last, so that on a placed template it overrides what
    // the clone brought along.
    SceneObject* buildObject(const JsonValue& j, SceneObject* parent) {
        if (!j.json().is_object()) {
            j.fail("an object description ({ \"name\": ..., ... })");
            return nullptr;
        }
        checkKeys(j);
        SceneObject* o = nullptr;
        if (j["template"].present()) {
            o = buildTemplateInstance(j, parent);
        } else {
            std::string name = "Object";
            j["name"].read(name);
            bool active = true;
            j["active"].read(active);
            o = &scene_.createLoadedObject(name, parent, active);
            readComponents(*o, j);
            if (const JsonValue kids = j["children"];
                kids.array("an array of object descriptions")) {
                for (size_t i = 0; i < kids.size(); ++i) {
                    buildObject(kids[i], o);
                }
            }
        }
        if (o) {
            readPlacement(*o, j);
        }
        return o;
    }

    // Pass two: every field value, now that all objects of the document exist.
    void applyFields() {
        // Reading a field may load another template, but that load uses a DocumentReader of its
        // own, so this list doesn't change during the loop.
        for (const PendingFields& p : pending_) {
            // The component is held by reference and may be gone by now; its values are then
            // skipped.
            Component* c = p.component.get();
            if (!c) {
                continue;
            }
            base_ = p.base;
            if (!p.fields.json().is_object()) {
                p.fields.fail("an object of field values");
                continue;
            }
            for (const auto& [key, value] : p.fields.json().items()) {
                // Remembered so that a failure inside the field's own reader is reported at this
                // key.
                where_ = jsonPointer(p.fields.pointer(), key);
                const FieldInfo* f = c->type().findField(key);
                if (!f) {
                    error(where_, "a field of " + c->type().name() + fieldList(c->type()));
                    continue;
                }
                f->read(*c, value, *this);
            }
        }
    }

    // For a scene this must come before applyFields, since paths without a base are searched among
    // these roots.
    void setRoots(std::vector<SceneObject*> roots) { roots_ = std::move(roots); }

    // Resolves a reference in a field value: a template by name, or an object by path. With a base
    // the path starts there, and "." or an empty path is the base itself. Without one, the first
    // part picks a root: "Tower/Floor 3" looks for a root named "Tower" and then for "Floor 3"
    // below it.
    SceneObject* resolveObject(const json& value) override {
        if (value.is_object() && value.contains("template") && value["template"].is_string()) {
            return resolveTemplate(value["template"].get<std::string>());
        }
        if (!value.is_string()) {
            fail("an object path such as \"Tower/Floor 3\", { \"template\": name } or null");
            return nullptr;
        }
        const std::string path = value.get<std::string>();
        SceneObject* found = nullptr;
        if (base_ && (path == "." || path.empty())) {
            found = base_;
        } else if (base_) {
            found = base_->findPath(path);
        } else {
            const size_t slash = path.find('/');
            const std::string head = path.substr(0, slash);
            for (SceneObject* r : roots_) {
                if (r->name() == head) {
                    // Roots may share a name, so when the rest of the path isn't found under one,
                    // the search goes on to the next.
                    found = slash == std::string::npos ? r : r->findPath(path.substr(slash + 1));
                    if (found) {
                        break;
                    }
                }
            }
        }
        if (!found) {
            fail("an object at path \"" + path + "\" in this document");
        }
        return found;
    }

    SceneObject* resolveTemplate(std::string_view name) override {
        // The name comes from the document and ends up in a file path, so it is checked before any
        // lookup.
        if (const std::optional<std::string> why = checkDataName(name)) {
            fail("the name of a template under assets/templates (" + *why + ")");
            return nullptr;
        }
        SceneObject* t = library_.templateRoot(name, reader_.report());
        if (!t) {
            fail("the name of a template under assets/templates (\"" + std::string(name) +
                 "\" was not found)");
        }
        return t;
    }

    void fail(std::string_view expected) override {
        error(currentPointer(), std::string(expected));
    }
    // Each pushed pointer extends the current one: with where_ at
    // "/objects/0/components/1/fields/targets", push(2) makes errors point to ".../targets/2"
    // until the matching pop.
    void push(std::string_view key) override {
        nested_.push_back(jsonPointer(currentPointer(), key));
    }
    void push(size_t index) override { nested_.push_back(jsonPointer(currentPointer(), index)); }
    void pop() override {
        if (!nested_.empty()) {
            nested_.pop_back();
        }
    }

  private:
    struct PendingFields {
        Ref<Component> component;
        JsonValue fields;
        // Paths in these fields start here (a template's root), or at the scene's roots.
        SceneObject* base;
    };

    // The innermost pushed place wins; with nothing pushed it is the field being read.
    std::string currentPointer() const { return nested_.empty() ? where_ : nested_.back(); }

    void error(const std::string& pointer, std::string_view expected) {
        reader_.error(pointer, expected);
    }

    static std::string fieldList(const TypeInfo& type) {
        std::string s = " (one of:";
        for (const FieldInfo& f : type.fields()) {
            s += " " + f.name;
        }
        return type.fields().empty() ? " (it has no fields)" : s + ")";
    }

    // An absent key gives false without an error, since the placement keys are optional. A
    // malformed value is reported, and out is written after all three numbers have been read, so
    // it never holds half a vector.
    static bool vec3(const JsonValue& v, Vec3& out) {
        const char* expected = "an array of 3 numbers (finite, within a float's range)";
        if (!v.present()) {
            return false;
        }
        float values[3];
        if (!v.json().is_array() || v.size() != 3 || !jsonToFloat(v.json()[0], values[0]) ||
            !jsonToFloat(v.json()[1], values[1]) || !jsonToFloat(v.json()[2], values[2])) {
            v.fail(expected);
            return false;
        }
        out = {values[0], values[1], values[2]};
        return true;
    }

    // Applies the keys that are present and leaves the rest alone, which is how a placed template
    // keeps its own position, tag or layer when the document doesn't name one.
    void readPlacement(SceneObject& o, const JsonValue& j) {
        Vec3 v;
        if (vec3(j["position"], v)) {
            o.transform().setLocalPosition(v);
        }
        if (vec3(j["rotation"], v)) {
            o.transform().setLocalEulerAngles(v);
        }
        if (vec3(j["scale"], v)) {
            o.transform().setLocalScale(v);
        }
        // An object built from scratch got its active state on creation, so this is for placed
        // templates.
        if (bool active = true; j["template"].present() && j["active"].read(active)) {
            o.setActive(active);
        }
        if (const JsonValue t = j["tag"]; t.present()) {
            const TagId id =
                t.json().is_string() ? tagId(t.json().get<std::string>()) : kUnknownTag;
            if (id == kUnknownTag) {
                t.fail("a tag from the project's tag list");
            } else {
                o.setTag(id);
            }
        }
        if (const JsonValue l = j["layer"]; l.present()) {
            // Stays or becomes -1 on anything unusable, so that names and numbers share the one
            // check below.
            int64_t layer = -1;
            if (l.json().is_string()) {
                layer = layerFromName(l.json().get<std::string>());
            } else if (!jsonToInteger(l.json(), 0, kLayerCount - 1, layer)) {
                layer = -1;
            }
            if (layer < 0) {
                l.fail("a layer number 0..31 or a named layer");
            } else {
                o.setLayer(static_cast<int>(layer));
            }
        }
        bool keep = false;
        // In a template document the key is accepted but has no effect.
        if (j["keepOnLoad"].read(keep) && keep && scene_.isLive()) {
            scene_.keepOnLoad(o);
        }
    }

    // Reports misplaced and unknown keys without stopping the build; a misspelt "postion" gives an
    // error and the object keeps its default position.
    void checkKeys(const JsonValue& j) {
        static const char* known[] = {"name",       "tag",      "layer",    "active",
                                      "position",   "rotation", "scale",    "keepOnLoad",
                                      "components", "children", "template", "overrides"};
        for (const auto& [key, value] : j.json().items()) {
            // The lambda captures key through an initialiser because C++17 doesn't allow a
            // structured binding to be captured directly.
            if (std::none_of(std::begin(known), std::end(known),
                             [&key = key](const char* k) { return key == k; })) {
                error(jsonPointer(j.pointer(), key), kObjectKeys);
            }
        }
        if (!j["template"].present()) {
            for (const char* placementOnly : {"overrides"}) {
                if (j[placementOnly].present()) {
                    error(jsonPointer(j.pointer(), placementOnly),
                          "\"overrides\" only on a placed template");
                }
            }
        } else {
            for (const char* builtOnly : {"components", "children", "keepOnLoad"}) {
                if (j[builtOnly].present()) {
                    error(jsonPointer(j.pointer(), builtOnly),
                          "no \"" + std::string(builtOnly) +
                              "\" on a placed template (use \"overrides\")");
                }
            }
        }
    }

    // Adds the components in document order. An entry with a bad shape or an unknown type is
    // reported and skipped, and the others are still added.
    void readComponents(SceneObject& o, const JsonValue& j) {
        const JsonValue list = j["components"];
        if (!list.array("an array of components")) {
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const JsonValue cj = list[i];
            std::string typeName;
            if (!cj.json().is_object() || !cj["type"].json().is_string()) {
                cj.fail("a component { \"type\": name, \"fields\": { ... } }");
                continue;
            }
            cj.object({"type", "enabled", "fields"});
            cj["type"].read(typeName);
            const TypeInfo* type = TypeRegistry::global().find(typeName);
            if (!type) {
                cj["type"].fail("a registered component type (\"" + typeName + "\" is unknown)");
                continue;
            }
            Component* c = o.addComponent(*type);
            if (bool enabled = true; cj["enabled"].read(enabled)) {
                c->setEnabled(enabled);
            }
            if (cj["fields"].present()) {
                // Values wait for pass two, because a reference among them may name an object that
                // hasn't been created yet.
                pending_.push_back({Ref<Component>(c), cj["fields"], documentBase(o)});
            }
        }
    }

    // In a template, paths start at the outermost root of the tree that o belongs to; null in a
    // scene means a search among the scene's roots.
    SceneObject* documentBase(SceneObject& o) { return isTemplate_ ? &o.root() : nullptr; }

    // Clones the named template below the parent, then applies the new name and queues the
    // overrides. The source is loaded first if this is its first use, and its errors go to the
    // same report.
    SceneObject* buildTemplateInstance(const JsonValue& j, SceneObject* parent) {
        const JsonValue t = j["template"];
        std::string name;
        if (!t.readName(name, "the name of a template under assets/templates")) {
            return nullptr;
        }
        SceneObject* source = library_.templateRoot(name, reader_.report());
        if (!source) {
            t.fail("the name of a template under assets/templates (\"" + name +
                   "\" was not found)");
            return nullptr;
        }
        SceneObject& o = scene_.cloneForLoad(*source, parent);
        if (std::string rename; j["name"].read(rename)) {
            o.setName(rename);
        }
        if (const JsonValue overrides = j["overrides"];
            overrides.array("an array of { \"path\", \"component\", \"fields\" }")) {
            readOverrides(o, overrides);
        }
        return &o;
    }

    // Finds the component that each override is meant for and queues its values. They are applied
    // in pass two, after the clone was made, so they replace the values copied from the template.
    void readOverrides(SceneObject& instance, const JsonValue& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const JsonValue e = list[i];
            if (!e.json().is_object() || !e["component"].json().is_string() ||
                !e["fields"].present()) {
                e.fail("an override { \"path\": ..., \"component\": type, \"fields\": {...} }");
                continue;
            }
            e.object({"path", "component", "fields"});
            std::string path;
            if (e["path"].present() &&
                !e["path"].read(path, "a path inside the template instance")) {
                continue;
            }
            // No path, an empty path and "." all mean the root of the placed instance.
            SceneObject* target = path.empty() || path == "." ? &instance : instance.findPath(path);
            if (!target) {
                e["path"].fail("a path inside the template instance (\"" + path +
                               "\" was not found)");
                continue;
            }
            std::string typeName;
            e["component"].read(typeName);
            Component* found = nullptr;
            for (size_t k = 0; k < target->componentCount(); ++k) {
                Component* c = target->componentAt(k);
                // Compares exact type names, so naming a base type doesn't match a derived
                // component. With several of the same type, the first one is taken.
                if (c && c->type().name() == typeName) {
                    found = c;
                    break;
                }
            }
            if (!found) {
                e["component"].fail("a component type that \"" + target->name() + "\" carries");
                continue;
            }
            // The override's "path" starts at the instance, but references inside its fields start
            // where the document's other references do: at the scene's roots, or at the enclosing
            // template's root.
            pending_.push_back(
                {Ref<Component>(found), e["fields"], isTemplate_ ? &instance.root() : nullptr});
        }
    }

    SceneLibrary& library_;
    Scene& scene_;
    JsonReader& reader_;
    bool isTemplate_;
    std::vector<PendingFields> pending_;
    std::vector<SceneObject*> roots_;
    SceneObject* base_ = nullptr;
    std::string where_;
    std::vector<std::string> nested_;
};

SceneLibrary::SceneLibrary(std::filesystem::path assetsDir, Engine& engine)
    : assetsDir_(std::move(assetsDir)), engine_(engine) {}

// The two files are read independently, so a broken project.json doesn't keep the scene list from
// loading. The report may already hold errors from the caller, hence the comparison with the count
// at the start.
bool SceneLibrary::loadProjectSettings(DataReport& report) {
    const size_t before = report.errors.size();
    const std::filesystem::path projectFile = assetsDir_ / "project.json";
    JsonReader project(projectFile.string(), report);
    if (const auto doc = project.parseFile(projectFile)) {
        const JsonValue p = project.root(*doc);
        if (p.object({"tags", "layers", "collisionMatrix"}, "an object of project settings")) {
            std::vector<std::string> tags;
            const JsonValue list = p["tags"];
            if (list.require("an array of tag names") && list.array("an array of tag names")) {
                for (size_t i = 0; i < list.size(); ++i) {
                    if (std::string tag; list[i].read(tag, "a tag name")) {
                        tags.push_back(tag);
                    }
                }
            }
            // Runs even when the list is missing or bad, with whatever tags could be read.
            setProjectTags(tags);
            readLayerNames(p["layers"]);
        }
    }
    const std::filesystem::path buildFile = assetsDir_ / "scenes" / "build.json";
    JsonReader build(buildFile.string(), report);
    if (const auto doc = build.parseFile(buildFile)) {
        const JsonValue b = build.root(*doc);
        // Cleared as soon as the file parses, so a faulty list doesn't leave the previous names in
        // place.
        sceneNames_.clear();
        const JsonValue scenes = b["scenes"];
        if (b.object({"scenes"}) && scenes.require("a non-empty array of scene names") &&
            scenes.array("a non-empty array of scene names")) {
            if (scenes.size() == 0) {
                scenes.fail("a non-empty array of scene names");
            }
            for (size_t i = 0; i < scenes.size(); ++i) {
                if (std::string name; scenes[i].readName(name, "a scene name")) {
                    // Refused names are left out, so a scene's index is its place among the
                    // accepted names: if the second of three is refused, the third gets index 1.
                    sceneNames_.push_back(name);
                }
            }
        }
    }
    return report.errors.size() == before;
}

void SceneLibrary::readLayerNames(const JsonValue& layers) {
    if (!layers.present()) {
        return;
    }
    if (!layers.json().is_object()) {
        layers.fail("an object from layer number to name");
        return;
    }
    for (const auto& [key, value] : layers.json().items()) {
        // Looked up again by key so that errors carry the entry's place in the document.
        const JsonValue entry = layers[key];
        int64_t n = -1;
        const bool number =
            !key.empty() && key.size() < 3 &&
            std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (number) {
            n = std::stoi(key);
        }
        std::string name;
        if (!number || n >= kLayerCount || !value.is_string()) {
            entry.fail("a layer number 0..31 naming a string");
            continue;
        }
        entry.read(name);
        setLayerName(static_cast<int>(n), name);
    }
}

// The engine's way in, with no report to pass along, so the errors are logged here.
bool SceneLibrary::loadInto(Scene& scene, std::string_view name) {
    DataReport report;
    const bool ok = loadScene(scene, name, report);
    report.log();
    return ok;
}

bool SceneLibrary::loadScene(Scene& scene, std::string_view name, DataReport& report) {
    // A scene must be in the build list to load by name; a file in the folder isn't enough.
    const auto it = std::find(sceneNames_.begin(), sceneNames_.end(), name);
    if (it == sceneNames_.end()) {
        report.error((assetsDir_ / "scenes" / "build.json").string(), "/scenes",
                     "the scene \"" + escapeInvalidUtf8(name) + "\" in the scene list");
        return false;
    }
    // Names in the list were checked when it was read.
    const std::filesystem::path file = assetsDir_ / "scenes" / (std::string(name) + ".json");
    JsonReader reader(file.string(), report);
    const auto doc = reader.parseFile(file);
    if (!doc) {
        return false;
    }
    // Set after the file has parsed, so an unreadable file leaves the scene's identity unchanged.
    scene.setIdentity(std::string(name), static_cast<int>(it - sceneNames_.begin()));
    return loadDocument(scene, *doc, file.string(), report);
}

// A false result doesn't mean an empty scene: unless "objects" is missing or not an array,
// whatever could be built is in the scene and activated.
bool SceneLibrary::loadDocument(Scene& scene, const json& doc, const std::string& file,
                                DataReport& report) {
    const size_t before = report.errors.size();
    JsonReader reader(file, report);
    const JsonValue root = reader.root(doc);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        report.error(file, "/objects", "an array of object descriptions");
        return false;
    }
    root.object({"objects"});
    DocumentReader builder(*this, scene, reader);
    std::vector<SceneObject*> roots;
    const JsonValue objects = root["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        // Objects that failed are left out, so the list of roots holds no nulls.
        if (SceneObject* o = builder.buildObject(objects[i], nullptr)) {
            roots.push_back(o);
        }
    }
    // The order matters: fields need the roots to resolve paths, and activation comes last so that
    // it meets objects whose fields have been read.
    builder.setRoots(roots);
    builder.applyFields();
    scene.activateLoaded(roots);
    return report.errors.size() == before;
}

// Returns the kept root if the template was loaded before, otherwise reads its file. A missing
// file gives null without an entry in the report, while errors inside the file are reported here.
SceneObject* SceneLibrary::templateRoot(std::string_view name, DataReport& report) {
    const std::string key(name);
    if (auto it = templates_.find(key); it != templates_.end()) {
        return it->second.get();
    }
    // Callers report a refused or missing name at the place that named it.
    if (checkDataName(key)) {
        return nullptr;
    }
    const std::filesystem::path file = assetsDir_ / "templates" / (key + ".json");
    std::error_code ec;
    // The overload with an error code doesn't throw, so a path that can't be examined counts as a
    // missing template.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return nullptr;
    }
    // Catches templates that place each other. If A places B and B places A, the second request
    // for A comes before A's root is stored in templates_, finds the name still in this set and
    // gets null.
    if (!loadingTemplates_.insert(key).second) {
        report.error(file.string(), "", "a template that does not contain itself");
        return nullptr;
    }
    SceneObject* root = nullptr;
    JsonReader reader(file.string(), report);
    if (const auto doc = reader.parseFile(file)) {
        DocumentReader builder(*this, engine_.templates(), reader);
        root = builder.buildObject(reader.root(*doc), nullptr);
        if (root) {
            // Known before its fields are read: a template that a field refers back to (the
            // settings listing the characters that name those settings) resolves to this root.
            // Placing a template inside itself is still refused above.
            templates_[key] = root->ref();
            builder.applyFields();
        }
    }
    // Removed after a failed load too, so a later request tries the file again instead of being
    // taken for a cycle.
    loadingTemplates_.erase(key);
    return root;
}

std::vector<std::string> SceneLibrary::templateNames() const {
    std::vector<std::string> names;
    const std::filesystem::path dir = assetsDir_ / "templates";
    if (!std::filesystem::exists(dir)) {
        return names;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // Gives the name that templateRoot accepts: "enemies/tank.json" becomes
            // "enemies/tank", with forward slashes on every platform.
            std::filesystem::path rel = std::filesystem::relative(entry.path(), dir);
            rel.replace_extension();
            names.push_back(rel.generic_string());
        }
    }
    // Directory iteration has no fixed order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rf
