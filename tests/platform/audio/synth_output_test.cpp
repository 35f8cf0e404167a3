// The sounds the build wrote: one valid WAV per recipe, of the recipe's length, audible, ending
// without a click, and identical to a fresh render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/wav_file.h"
#include "synth/synth.h"

namespace rf {
namespace synth {

// Reads the built sound files back and holds them to the recipes they came from: format, length,
// peak and last sample, then the whole of the samples against a new render. The files must have
// been written by the build before these tests run. A separate test renders the looping recipe in
// memory and checks that its end meets its start.
void PrintTo(const Recipe& recipe, std::ostream* out) {
    *out << recipe.name;
}

}  // namespace synth
namespace {

std::string soundPath(const synth::Recipe& recipe) {
    return ROTORFALL_BINARY_DIR "/assets/sounds/" + recipe.name + ".wav";
}

int peakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) {
        // Widened to int because a sample of -32768 has a magnitude that int16_t cannot hold.
        peak = std::max(peak, std::abs(int(s)));
    }
    return peak;
}

class SynthOutput : public ::testing::TestWithParam<synth::Recipe> {};

TEST_P(SynthOutput, IsAValidWavOfTheRecipesLengthAndPeak) {
    const synth::Recipe& recipe = GetParam();
    WavData wav;
    std::string error;
    ASSERT_TRUE(readWavFile(soundPath(recipe), wav, error)) << soundPath(recipe) << ": " << error;
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, synth::kSampleRate);
    EXPECT_EQ(wav.frameCount(), std::lround(recipe.length * synth::kSampleRate));
    // The recipe's peak is a fraction of full scale: 0.5 would mean 16383.5, and the tolerance of
    // 2 absorbs rounding.
    EXPECT_NEAR(peakOf(wav.samples), recipe.peak * 32767, 2);
    // A loop runs on into its own start, so its last sample need not be near zero.
    if (!recipe.loop) {
        EXPECT_LT(std::abs(int(wav.samples.back())), 100) << "ends on a click";
    }
}

TEST_P(SynthOutput, MatchesAFreshRender) {
    const synth::Recipe& recipe = GetParam();
    WavData wav;
    std::string error;
    ASSERT_TRUE(readWavFile(soundPath(recipe), wav, error)) << error;
    // Holds only if rendering gives the same samples on each run; a recipe changed without
    // rebuilding the sounds fails here.
    EXPECT_TRUE(wav.samples == synth::render(recipe));
}

INSTANTIATE_TEST_SUITE_P(Recipes, SynthOutput, ::testing::ValuesIn(synth::soundRecipes()),
                         [](const auto& info) { return info.param.name; });

TEST(SynthMusic, TheLoopJoinsWithoutAJump) {
    const auto& recipes = synth::soundRecipes();
    const auto music =
        std::find_if(recipes.begin(), recipes.end(), [](const synth::Recipe& r) { return r.loop; });
    ASSERT_NE(music, recipes.end());
    const std::vector<int16_t> samples = synth::render(*music);
    int largestStep = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    // The step from the last sample back to the first is measured against the steepest step inside
    // the clip: if that is 4000, the join may jump by 1000 at most.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep / 4);
}

}  // namespace
}  // namespace rf
