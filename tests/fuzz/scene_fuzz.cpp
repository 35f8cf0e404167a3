// The scene and template loader on any text. An even first byte reads the rest as a scene
// document, an odd one as a template file; either may place the shipped templates. No crash, no
// sanitizer report, and a template root is always a template.
#include <cstdlib>

#include "app/register_types.h"
#include "fuzz_support.h"
#include "platform/core/engine.h"
#include "platform/core/json_reader.h"
#include "platform/data/scene_library.h"

namespace {

namespace fs = std::filesystem;

// An assets folder whose templates are the shipped ones plus the folder "fuzz".
const fs::path& assetsFolder() {
    static const fs::path folder = [] {
        const fs::path assets = rf::fuzz::scratchFolder() / "assets";
        fs::create_directories(assets / "templates" / "fuzz");
        for (const auto& entry :
             fs::directory_iterator(fs::path(ROTORFALL_ASSETS_DIR) / "templates")) {
            fs::create_symlink(entry.path(), assets / "templates" / entry.path().filename());
        }
        return assets;
    }();
    return folder;
}

rf::Engine& engine() {
    static rf::Engine* engine = [] {
        auto* e = new rf::Engine;
        rf::app::registerAllTypes();
        rf::SceneLibrary settings(ROTORFALL_ASSETS_DIR, *e);
        rf::DataReport report;
        if (!settings.loadProjectSettings(report)) {
            std::abort();
        }
        return e;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const rf::fuzz::QuietLog quiet;
    rf::Engine& e = engine();
    const std::string_view text = rf::fuzz::asText(data + 1, size - 1);
    {
        // A library of its own for each input, so that no template is remembered across them.
        rf::SceneLibrary library(assetsFolder(), e);
        rf::DataReport report;
        if (data[0] % 2 == 0) {
            rf::JsonReader reader("fuzz.json", report);
            if (const auto doc = reader.parse(text)) {
                library.loadDocument(e.scene(), *doc, "fuzz.json", report);
            }
        } else {
            rf::fuzz::writeFile(assetsFolder() / "templates" / "fuzz" / "Input.json", text);
            rf::SceneObject* root = library.templateRoot("fuzz/Input", report);
            if (root != nullptr && !root->isTemplate()) {
                std::abort();
            }
        }
    }
    e.scene().clearAll();
    e.templates().clearAll();
    return 0;
}
