// rf_synth OUT_DIR NAME...: writes OUT_DIR/NAME.wav for each named recipe. The build names every
// recipe; a name without a recipe, or a recipe left unnamed, is an error, so the build's list of
// outputs and the recipes cannot drift apart.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "synth/synth.h"
#include "synth/wav_writer.h"

namespace {

const rf::synth::Recipe* findRecipe(const std::string& name) {
    for (const rf::synth::Recipe& recipe : rf::synth::soundRecipes()) {
        if (recipe.name == name) {
            return &recipe;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: rf_synth OUT_DIR NAME...\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::set<std::string> named;
    for (int i = 2; i < argc; ++i) {
        if (findRecipe(argv[i]) == nullptr) {
            std::fprintf(stderr, "rf_synth: no recipe named '%s'\n", argv[i]);
            return 2;
        }
        named.insert(argv[i]);
    }
    bool complete = true;
    for (const rf::synth::Recipe& recipe : rf::synth::soundRecipes()) {
        if (named.count(recipe.name) == 0) {
            std::fprintf(stderr, "rf_synth: recipe '%s' is not in the build's list of sounds\n",
                         recipe.name.c_str());
            complete = false;
        }
    }
    if (!complete) {
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "rf_synth: cannot create '%s': %s\n", outDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const std::string& name : named) {
        const std::filesystem::path path = outDir / (name + ".wav");
        std::string error;
        if (!rf::synth::writeMonoWav(path.string(), rf::synth::render(*findRecipe(name)),
                                     rf::synth::kSampleRate, error)) {
            std::fprintf(stderr, "rf_synth: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
