#include "platform/data/scene_library.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/tags.h"
#include "platform/core/type_registry.h"
#include "platform/data/json_file.h"

namespace rf {

using nlohmann::json;

namespace {

std::string joinPointer(const std::string& base, std::string_view key) {
    std::string escaped;
    for (char ch : key) {
        if (ch == '~') {
            escaped += "~0";
        } else if (ch == '/') {
            escaped += "~1";
        } else {
            escaped += ch;
        }
    }
    return base + "/" + escaped;
}

std::string joinPointer(const std::string& base, size_t index) {
    return base + "/" + std::to_string(index);
}

}  // namespace

// Builds one document into a scene in two passes: objects and components first, then fields,
// so that references may point anywhere in the document.
class DocumentReader final : public FieldContext {
  public:
    DocumentReader(SceneLibrary& library, Scene& scene, std::string file, DataReport& report)
        : library_(library),
          scene_(scene),
          file_(std::move(file)),
          report_(report),
          isTemplate_(!scene.isLive()) {}

    SceneObject* buildObject(const json& j, const std::string& pointer, SceneObject* parent) {
        if (!j.is_object()) {
            error(pointer, "an object description ({ \"name\": ..., ... })");
            return nullptr;
        }
        SceneObject* o = nullptr;
        if (j.contains("template")) {
            o = buildTemplateInstance(j, pointer, parent);
        } else {
            const std::string name = stringOr(j, "name", pointer, "Object");
            o = &scene_.createLoadedObject(name, parent, boolOr(j, "active", pointer, true));
            readComponents(*o, j, pointer);
            if (j.contains("children")) {
                const json& kids = j["children"];
                const std::string kidsPointer = joinPointer(pointer, "children");
                if (!kids.is_array()) {
                    error(kidsPointer, "an array of object descriptions");
                } else {
                    for (size_t i = 0; i < kids.size(); ++i) {
                        buildObject(kids[i], joinPointer(kidsPointer, i), o);
                    }
                }
            }
        }
        if (o) {
            readPlacement(*o, j, pointer);
            checkKeys(j, pointer);
        }
        return o;
    }

    // Pass two: every field value, now that all objects of the document exist.
    void applyFields() {
        for (const PendingFields& p : pending_) {
            Component* c = p.component.get();
            if (!c) {
                continue;
            }
            base_ = p.base;
            if (!p.fields->is_object()) {
                error(p.pointer, "an object of field values");
                continue;
            }
            for (const auto& [key, value] : p.fields->items()) {
                where_ = joinPointer(p.pointer, key);
                const FieldInfo* f = c->type().findField(key);
                if (!f) {
                    error(where_, "a field of " + c->type().name() + fieldList(c->type()));
                    continue;
                }
                f->read(*c, value, *this);
            }
        }
    }

    void setRoots(std::vector<SceneObject*> roots) { roots_ = std::move(roots); }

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
        SceneObject* t = library_.templateRoot(name, report_);
        if (!t) {
            fail("the name of a template under assets/templates (\"" + std::string(name) +
                 "\" was not found)");
        }
        return t;
    }

    void fail(std::string_view expected) override {
        error(currentPointer(), std::string(expected));
    }
    void push(std::string_view key) override {
        nested_.push_back(joinPointer(currentPointer(), key));
    }
    void push(size_t index) override { nested_.push_back(joinPointer(currentPointer(), index)); }
    void pop() override {
        if (!nested_.empty()) {
            nested_.pop_back();
        }
    }

  private:
    struct PendingFields {
        Ref<Component> component;
        const json* fields;
        std::string pointer;
        // Paths in these fields start here (a template's root), or at the scene's roots.
        SceneObject* base;
    };

    std::string currentPointer() const { return nested_.empty() ? where_ : nested_.back(); }

    void error(const std::string& pointer, std::string expected) {
        report_.error(file_, pointer, std::move(expected));
    }

    static std::string fieldList(const TypeInfo& type) {
        std::string s = " (one of:";
        for (const FieldInfo& f : type.fields()) {
            s += " " + f.name;
        }
        return type.fields().empty() ? " (it has no fields)" : s + ")";
    }

    std::string stringOr(const json& j, const char* key, const std::string& pointer,
                         std::string fallback) {
        if (!j.contains(key)) {
            return fallback;
        }
        if (!j[key].is_string()) {
            error(joinPointer(pointer, key), "a string");
            return fallback;
        }
        return j[key].get<std::string>();
    }

    bool boolOr(const json& j, const char* key, const std::string& pointer, bool fallback) {
        if (!j.contains(key)) {
            return fallback;
        }
        if (!j[key].is_boolean()) {
            error(joinPointer(pointer, key), "true or false");
            return fallback;
        }
        return j[key].get<bool>();
    }

    bool vec3(const json& j, const char* key, const std::string& pointer, Vec3& out) {
        if (!j.contains(key)) {
            return false;
        }
        const json& v = j[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
            !v[2].is_number()) {
            error(joinPointer(pointer, key), "an array of 3 numbers");
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }

    void readPlacement(SceneObject& o, const json& j, const std::string& pointer) {
        Vec3 v;
        if (vec3(j, "position", pointer, v)) {
            o.transform().setLocalPosition(v);
        }
        if (vec3(j, "rotation", pointer, v)) {
            o.transform().setLocalEulerAngles(v);
        }
        if (vec3(j, "scale", pointer, v)) {
            o.transform().setLocalScale(v);
        }
        if (j.contains("active") && j["active"].is_boolean()) {
            o.setActive(j["active"].get<bool>());
        }
        if (j.contains("tag")) {
            const json& t = j["tag"];
            const TagId id = t.is_string() ? tagId(t.get<std::string>()) : kUnknownTag;
            if (id == kUnknownTag) {
                error(joinPointer(pointer, "tag"), "a tag from the project's tag list");
            } else {
                o.setTag(id);
            }
        }
        if (j.contains("layer")) {
            const json& l = j["layer"];
            int layer = -1;
            if (l.is_number_integer()) {
                layer = l.get<int>();
            } else if (l.is_string()) {
                layer = layerFromName(l.get<std::string>());
            }
            if (layer < 0 || layer >= kLayerCount) {
                error(joinPointer(pointer, "layer"), "a layer number 0..31 or a named layer");
            } else {
                o.setLayer(layer);
            }
        }
        if (boolOr(j, "keepOnLoad", pointer, false) && scene_.isLive()) {
            scene_.keepOnLoad(o);
        }
    }

    void checkKeys(const json& j, const std::string& pointer) {
        static const char* known[] = {"name",       "tag",      "layer",    "active",
                                      "position",   "rotation", "scale",    "keepOnLoad",
                                      "components", "children", "template", "overrides"};
        for (const auto& [key, value] : j.items()) {
            if (std::none_of(std::begin(known), std::end(known),
                             [&](const char* k) { return key == k; })) {
                error(joinPointer(pointer, key),
                      "one of the object keys (name, tag, layer, active, position, rotation, "
                      "scale, keepOnLoad, components, children, template, overrides)");
            }
        }
    }

    void readComponents(SceneObject& o, const json& j, const std::string& pointer) {
        if (!j.contains("components")) {
            return;
        }
        const json& list = j["components"];
        const std::string listPointer = joinPointer(pointer, "components");
        if (!list.is_array()) {
            error(listPointer, "an array of components");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& cj = list[i];
            const std::string cp = joinPointer(listPointer, i);
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                error(cp, "a component { \"type\": name, \"fields\": { ... } }");
                continue;
            }
            const std::string typeName = cj["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::global().find(typeName);
            if (!type) {
                error(joinPointer(cp, "type"),
                      "a registered component type (\"" + typeName + "\" is unknown)");
                continue;
            }
            Component* c = o.addComponent(*type);
            if (cj.contains("enabled") && cj["enabled"].is_boolean()) {
                c->setEnabled(cj["enabled"].get<bool>());
            }
            if (cj.contains("fields")) {
                pending_.push_back(
                    {Ref<Component>(c), &cj["fields"], joinPointer(cp, "fields"), documentBase(o)});
            }
        }
    }

    SceneObject* documentBase(SceneObject& o) { return isTemplate_ ? &o.root() : nullptr; }

    SceneObject* buildTemplateInstance(const json& j, const std::string& pointer,
                                       SceneObject* parent) {
        const json& t = j["template"];
        if (!t.is_string()) {
            error(joinPointer(pointer, "template"), "the name of a template");
            return nullptr;
        }
        SceneObject* source = library_.templateRoot(t.get<std::string>(), report_);
        if (!source) {
            error(joinPointer(pointer, "template"),
                  "the name of a template under assets/templates (\"" + t.get<std::string>() +
                      "\" was not found)");
            return nullptr;
        }
        SceneObject& o = scene_.cloneForLoad(*source, parent);
        if (j.contains("name") && j["name"].is_string()) {
            o.setName(j["name"].get<std::string>());
        }
        if (j.contains("overrides")) {
            readOverrides(o, j["overrides"], joinPointer(pointer, "overrides"));
        }
        return &o;
    }

    void readOverrides(SceneObject& instance, const json& list, const std::string& pointer) {
        if (!list.is_array()) {
            error(pointer, "an array of { \"path\", \"component\", \"fields\" }");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& e = list[i];
            const std::string ep = joinPointer(pointer, i);
            if (!e.is_object() || !e.contains("component") || !e["component"].is_string() ||
                !e.contains("fields")) {
                error(ep, "an override { \"path\": ..., \"component\": type, \"fields\": {...} }");
                continue;
            }
            const std::string path = e.contains("path") && e["path"].is_string()
                                         ? e["path"].get<std::string>()
                                         : std::string();
            SceneObject* target = path.empty() || path == "." ? &instance : instance.findPath(path);
            if (!target) {
                error(joinPointer(ep, "path"),
                      "a path inside the template instance (\"" + path + "\" was not found)");
                continue;
            }
            const std::string typeName = e["component"].get<std::string>();
            Component* found = nullptr;
            for (size_t k = 0; k < target->componentCount(); ++k) {
                Component* c = target->componentAt(k);
                if (c && c->type().name() == typeName) {
                    found = c;
                    break;
                }
            }
            if (!found) {
                error(joinPointer(ep, "component"),
                      "a component type that \"" + target->name() + "\" carries");
                continue;
            }
            pending_.push_back({Ref<Component>(found), &e["fields"], joinPointer(ep, "fields"),
                                isTemplate_ ? &instance.root() : nullptr});
        }
    }

    SceneLibrary& library_;
    Scene& scene_;
    std::string file_;
    DataReport& report_;
    bool isTemplate_;
    std::vector<PendingFields> pending_;
    std::vector<SceneObject*> roots_;
    SceneObject* base_ = nullptr;
    std::string where_;
    std::vector<std::string> nested_;
};

SceneLibrary::SceneLibrary(std::filesystem::path assetsDir, Engine& engine)
    : assetsDir_(std::move(assetsDir)), engine_(engine) {}

bool SceneLibrary::loadProjectSettings(DataReport& report) {
    const std::filesystem::path projectFile = assetsDir_ / "project.json";
    const size_t before = report.errors.size();
    if (auto doc = readJsonFile(projectFile, report)) {
        const json& p = *doc;
        if (p.contains("tags") && p["tags"].is_array()) {
            std::vector<std::string> tags;
            for (size_t i = 0; i < p["tags"].size(); ++i) {
                if (p["tags"][i].is_string()) {
                    tags.push_back(p["tags"][i].get<std::string>());
                } else {
                    report.error(projectFile.string(), "/tags/" + std::to_string(i), "a tag name");
                }
            }
            setProjectTags(tags);
        } else {
            report.error(projectFile.string(), "/tags", "an array of tag names");
        }
        if (p.contains("layers")) {
            if (!p["layers"].is_object()) {
                report.error(projectFile.string(), "/layers",
                             "an object from layer number to name");
            } else {
                for (const auto& [key, value] : p["layers"].items()) {
                    char* end = nullptr;
                    const long n = std::strtol(key.c_str(), &end, 10);
                    if (*end != '\0' || n < 0 || n >= kLayerCount || !value.is_string()) {
                        report.error(projectFile.string(), "/layers/" + key,
                                     "a layer number 0..31 naming a string");
                        continue;
                    }
                    setLayerName(static_cast<int>(n), value.get<std::string>());
                }
            }
        }
    }
    const std::filesystem::path buildFile = assetsDir_ / "scenes" / "build.json";
    if (auto doc = readJsonFile(buildFile, report)) {
        const json& b = *doc;
        sceneNames_.clear();
        if (!b.contains("scenes") || !b["scenes"].is_array() || b["scenes"].empty()) {
            report.error(buildFile.string(), "/scenes", "a non-empty array of scene names");
        } else {
            for (size_t i = 0; i < b["scenes"].size(); ++i) {
                const json& s = b["scenes"][i];
                if (!s.is_string()) {
                    report.error(buildFile.string(), "/scenes/" + std::to_string(i),
                                 "a scene name");
                    continue;
                }
                sceneNames_.push_back(s.get<std::string>());
            }
        }
    }
    return report.errors.size() == before;
}

bool SceneLibrary::loadInto(Scene& scene, std::string_view name) {
    DataReport report;
    const bool ok = loadScene(scene, name, report);
    report.log();
    return ok;
}

bool SceneLibrary::loadScene(Scene& scene, std::string_view name, DataReport& report) {
    const auto it = std::find(sceneNames_.begin(), sceneNames_.end(), name);
    const std::filesystem::path file = assetsDir_ / "scenes" / (std::string(name) + ".json");
    if (it == sceneNames_.end()) {
        report.error((assetsDir_ / "scenes" / "build.json").string(), "/scenes",
                     "the scene \"" + std::string(name) + "\" in the scene list");
        return false;
    }
    auto doc = readJsonFile(file, report);
    if (!doc) {
        return false;
    }
    scene.setIdentity(std::string(name), static_cast<int>(it - sceneNames_.begin()));
    return loadDocument(scene, *doc, file.string(), report);
}

bool SceneLibrary::loadDocument(Scene& scene, const json& doc, const std::string& file,
                                DataReport& report) {
    const size_t before = report.errors.size();
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        report.error(file, "/objects", "an array of object descriptions");
        return false;
    }
    DocumentReader reader(*this, scene, file, report);
    std::vector<SceneObject*> roots;
    const json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        if (SceneObject* o =
                reader.buildObject(objects[i], "/objects/" + std::to_string(i), nullptr)) {
            roots.push_back(o);
        }
    }
    reader.setRoots(roots);
    reader.applyFields();
    scene.activateLoaded(roots);
    return report.errors.size() == before;
}

SceneObject* SceneLibrary::templateRoot(std::string_view name, DataReport& report) {
    const std::string key(name);
    if (auto it = templates_.find(key); it != templates_.end()) {
        return it->second.get();
    }
    const std::filesystem::path file = assetsDir_ / "templates" / (key + ".json");
    if (key.empty() || key.find("..") != std::string::npos || !std::filesystem::exists(file)) {
        return nullptr;
    }
    if (!loadingTemplates_.insert(key).second) {
        report.error(file.string(), "", "a template that does not contain itself");
        return nullptr;
    }
    SceneObject* root = nullptr;
    if (auto doc = readJsonFile(file, report)) {
        DocumentReader reader(*this, engine_.templates(), file.string(), report);
        root = reader.buildObject(*doc, "", nullptr);
        if (root) {
            reader.applyFields();
            templates_[key] = root->ref();
        }
    }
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
            std::filesystem::path rel = std::filesystem::relative(entry.path(), dir);
            rel.replace_extension();
            names.push_back(rel.generic_string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rf
