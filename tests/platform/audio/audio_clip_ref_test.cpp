// Clips named by sound name: their form in scene data, how they resolve, and what an unknown or
// malformed name does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "audio_scene_support.h"
#include "param_name.h"
#include "platform/assembly/engine_builder.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/wav_file.h"
#include "platform/data/scene_library.h"

namespace rf {
namespace {

using test::AudioSceneTest;

// Records what a field reader reports; clip fields need nothing else from the loader.
class RecordingContext : public FieldContext {
  public:
    SceneObject* resolveObject(const nlohmann::json&) override { return nullptr; }
    SceneObject* resolveTemplate(std::string_view) override { return nullptr; }
    // Copies the text into a string, as a view need not stay valid after the call.
    void fail(std::string_view expected) override { failures.emplace_back(expected); }
    void push(std::string_view) override {}
    void push(size_t) override {}
    void pop() override {}
    std::vector<std::string> failures;
};

// Holds bare pointers and owns no text, so whatever a case points to must live until the tests
// have run.
struct ReadCase {
    const char* document;
    bool accepted;
    const char* soundName;  // when accepted
};

// GoogleTest finds this overload through the argument's namespace and shows the JSON text instead
// of the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.document;
}

// One character over the limit, with quotes inside so that it parses as a JSON string. It is a
// namespace constant because its case keeps only the pointer from c_str().
const std::string kTooLongName = "\"" + std::string(kMaxSoundNameLength + 1, 'a') + "\"";

class ClipFieldReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ClipFieldReading, TakesSoundNamesAndNullOnly) {
    const ReadCase& c = GetParam();
    RecordingContext context;
    // Starts with a name, so that null and the empty string have to clear it; a reader that left
    // the field untouched would be noticed.
    AudioClipRef clip("left_over");
    const bool ok =
        FieldCodec<AudioClipRef>::read(nlohmann::json::parse(c.document), clip, context);
    EXPECT_EQ(ok, c.accepted);
    if (c.accepted) {
        EXPECT_EQ(clip.name(), c.soundName);
        EXPECT_TRUE(context.failures.empty());
    } else {
        // Exactly one report per bad field. This is an assertion because the next line reads
        // element 0.
        ASSERT_EQ(context.failures.size(), 1u);
        EXPECT_NE(context.failures[0].find("sound name"), std::string::npos);
    }
}

// Null and the empty string both read as no sound. The refused documents cover path separators, a
// file extension, an overlong name, a number and an array, so both the type and the spelling are
// checked.
INSTANTIATE_TEST_SUITE_P(Documents, ClipFieldReading,
                         ::testing::Values(ReadCase{R"("pistol_shot")", true, "pistol_shot"},
                                           ReadCase{R"("footstep-1")", true, "footstep-1"},
                                           ReadCase{"null", true, ""}, ReadCase{R"("")", true, ""},
                                           ReadCase{R"("../secret")", false, ""},
                                           ReadCase{R"("sub/sound")", false, ""},
                                           ReadCase{R"("pistol_shot.wav")", false, ""},
                                           ReadCase{R"("/etc/passwd")", false, ""},
                                           ReadCase{"12", false, ""},
                                           ReadCase{R"(["pistol_shot"])", false, ""},
                                           ReadCase{kTooLongName.c_str(), false, ""}),
                         rf::test::PrintedParamName{.numbered = true});

TEST(ClipFieldDump, WritesTheSoundNameOrNull) {
    nlohmann::json named, none;
    FieldCodec<AudioClipRef>::dump(AudioClipRef("coin_pickup"), named);
    FieldCodec<AudioClipRef>::dump(AudioClipRef(), none);
    // Comparing a JSON value with text holds only if the value is a string, so this checks the
    // type as well.
    EXPECT_EQ(named, "coin_pickup");
    EXPECT_TRUE(none.is_null());
}

class ClipsInSceneData : public AudioSceneTest {};

TEST_F(ClipsInSceneData, ASceneNamesItsSoundsAndReportsAMalformedOne) {
    SceneLibrary library(audio.soundsDirectory(), engine);
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Speaker", "components": [{"type": "AudioSource", "fields": {
            "clip": "half_second", "volume": 0.5, "playOnStart": true}}]},
        {"name": "Broken", "components": [{"type": "AudioSource", "fields": {
            "clip": "../half_second"}}]}]})");
    DataReport report;
    library.loadDocument(engine.scene(), scene, "Test.json", report);
    // The scene has two objects but only the second is at fault, so one error is expected.
    ASSERT_EQ(report.errors.size(), 1u);
    // The indexes count from zero: objects/1 is Broken, and components/0 is its only component.
    EXPECT_EQ(report.errors[0].pointer, "/objects/1/components/0/fields/clip");

    // playOnStart takes effect when the component starts, which needs a frame to run.
    runFrames(1);
    const AudioSource* speaker = engine.scene().find("Speaker")->getComponent<AudioSource>();
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_EQ(speaker->volume, 0.5f);
}

TEST(ShippedSounds, ANameResolvesToTheBuildsFileOnlyOnceASystemIsInstalled) {
    // Built with an empty set of systems, so the first resolve below finds no audio system.
    BuiltEngine built = buildEngine({.systems = {}});
    const AudioClipRef shot("pistol_shot");
    // The same reference must resolve once a system has joined, so this early miss must not stick
    // to it.
    EXPECT_TRUE(shot.resolve().isNone());

    AudioSystem audio({.backend = AudioBackend::Silent}, ROTORFALL_BINARY_DIR "/assets/sounds");
    built.join(audio);
    WavData wav;
    std::string error;
    ASSERT_TRUE(readWavFile(ROTORFALL_BINARY_DIR "/assets/sounds/pistol_shot.wav", wav, error))
        << error;
    // The expected length comes from reading the file separately, not from the audio system under
    // test.
    EXPECT_FLOAT_EQ(shot.length(), float(wav.lengthSeconds()));
    EXPECT_EQ(shot.resolve(), audio.clip("pistol_shot")) << "one clip per name";
}

// The name is made by a function because it may depend on the fixture's audio system, which does
// not exist yet when the cases are listed. Lambdas without captures convert to this pointer type.
struct BadNameCase {
    const char* label;
    std::string (*name)(const AudioSystem&);
    const char* warning;  // text of the one warning
};

void PrintTo(const BadNameCase& c, std::ostream* out) {
    *out << c.label;
}

// AudioSceneTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BadClipNames : public AudioSceneTest, public ::testing::WithParamInterface<BadNameCase> {};

TEST_P(BadClipNames, WarnOnceAndPlaySilence) {
    const std::string name = GetParam().name(audio);
    // Two sources share the bad name, to show that the warning is given once for the name and not
    // once per source.
    for (const char* object : {"first", "second"}) {
        AudioSource& source = *scene().createObject(object).addComponent<AudioSource>();
        source.clip = AudioClipRef(name);
        source.playOnStart = true;
    }
    runFrames(2);
    std::vector<AudioSource*> sources;
    scene().findComponents(sources);
    ASSERT_EQ(sources.size(), 2u);
    for (AudioSource* source : sources) {
        // Asks again by both routes after playOnStart has had its turn; neither may make a sound
        // or add a warning.
        source->play();
        source->playOneShot(source->clip);
        EXPECT_EQ(source->clip.length(), 0.0f);
    }
    runFrames(1);
    for (AudioSource* source : sources) {
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(source->oneShotsPlaying(), 0);
    }
    EXPECT_EQ(warningsAbout(GetParam().warning), 1);
    // Counts every warning that mentions audio. Together with the line above, it rules out a
    // second one in other words.
    EXPECT_EQ(warningsAbout("audio"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BadClipNames,
    ::testing::Values(
        BadNameCase{"unknown", [](const AudioSystem&) { return std::string("no_such_sound"); },
                    "no_such_sound.wav"},
        // Names the test's own half_second.wav through the parent folder: must not reach it.
        BadNameCase{"escaping",
                    [](const AudioSystem& a) {
                        return "../" + a.soundsDirectory().filename().string() + "/half_second";
                    },
                    "is not a sound name"}),
    rf::test::PrintedParamName());

}  // namespace
}  // namespace rf
