// Scene data: scenes, templates and the project settings, read from JSON under the assets folder
// and built into the engine's scenes. Every error names the file, the place in the document
// (a JSON pointer) and what was expected there. The document format is at the bottom.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/data_error.h"
#include "platform/core/engine.h"
#include "platform/core/json_reader.h"

namespace rf {

class SceneLibrary final : public SceneSource {
  public:
    SceneLibrary(std::filesystem::path assetsDir, Engine& engine);

    // Reads project.json (tags, layer names) and scenes/build.json (the scene list).
    bool loadProjectSettings(DataReport& report);

    bool loadInto(Scene& scene, std::string_view name) override;
    const std::vector<std::string>& sceneNames() const override { return sceneNames_; }
    // Builds the named scene into `scene`, collecting errors; the scene holds what could be built.
    bool loadScene(Scene& scene, std::string_view name, DataReport& report);
    // Builds a scene from a document already in memory (tests, tools).
    bool loadDocument(Scene& scene, const nlohmann::json& doc, const std::string& file,
                      DataReport& report);

    // The root of a template in the engine's template library, loading it on first use.
    SceneObject* templateRoot(std::string_view name, DataReport& report);
    // Every template name under assets/templates (file paths without ".json").
    std::vector<std::string> templateNames() const;
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

  private:
    friend class DocumentReader;
    void readLayerNames(const JsonValue& layers);
    std::filesystem::path assetsDir_;
    Engine& engine_;
    std::vector<std::string> sceneNames_;
    std::unordered_map<std::string, ObjectRef> templates_;
    std::unordered_set<std::string> loadingTemplates_;
};

}  // namespace rf

// Document format
// ---------------
// A scene file (assets/scenes/NAME.json):   { "objects": [ OBJECT, ... ] }
// A template file (assets/templates/NAME.json, NAME may contain folders): OBJECT
//
// OBJECT:
//   { "name": "Helicopter", "tag": "Untagged", "layer": 0 or "LayerName", "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "keepOnLoad": false,
//     "components": [ { "type": "TypeName", "enabled": true, "fields": { "name": VALUE } } ],
//     "children": [ OBJECT, ... ] }
// or a placed template, whose placement keys override the template's own:
//   { "template": "Enemy", "name": ..., "position": ..., "rotation": ..., "scale": ...,
//     "active": ..., "tag": ..., "layer": ...,
//     "overrides": [ { "path": "Body/Gun", "component": "TypeName", "fields": { ... } } ] }
//
// Field VALUEs follow the field's kind: numbers, true/false, strings, [x, y, z] vectors, colours
// as [r, g, b(, a)] or "#rrggbb(aa)", rotations as Euler degrees, enumerations by name, arrays.
// References: an object path, "Tower/Floor 3" from the scene's roots (in a template, from the
// template's root, with "." for the root itself); a component reference names the path of an
// object carrying that component type; a template is { "template": "Bullet" }; null is none.
