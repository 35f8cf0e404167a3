// The sound manager: the per-slot limit of simultaneous plays, the 1/n volume scaling, and the
// stored mute and music switches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "menus/sound_manager.h"
#include "menus_fixture.h"
#include "platform/audio/audio_system.h"
#include "synth/wav_writer.h"

namespace menus::test {
namespace {

constexpr int kRate = 44100;

// A folder with "steady", two seconds of a constant level (so overlapping plays add up exactly,
// whatever their start), and "short", half a second of it.
std::filesystem::path writeSounds(const std::filesystem::path& folder) {
    for (const auto& [name, seconds] : {std::pair{"steady", 2.0}, std::pair{"short", 0.5}}) {
        std::vector<int16_t> samples(size_t(seconds * kRate), 6000);
        std::string error;
        EXPECT_TRUE(rf::synth::writeMonoWav((folder / (std::string(name) + ".wav")).string(),
                                            samples, kRate, error))
            << error;
    }
    return folder;
}

class SoundManagerTest : public MenusTest {
  protected:
    explicit SoundManagerTest(rf::AudioBackend backend = rf::AudioBackend::Silent)
        : audio({.backend = backend}, writeSounds(folder_)) {
        rf::AudioSystem::setListenerVolume(1);
        built_.join(audio);
        rf::SceneObject& o = scene().createObject("Sounds");
        o.addComponent<rf::AudioSource>();
        sounds = o.addComponent<Kopa::SoundManager>();
        sounds->tick.clip = rf::AudioClipRef("short");
        sounds->background.clip = rf::AudioClipRef("steady");
        frames(1);
    }
    ~SoundManagerTest() override {
        engine.scene().clearAll();
        engine.removeSystem(audio);
    }

    rf::AudioSystem audio;
    Kopa::SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, TheEighthSimultaneousPlayOfASlotIsDropped) {
    for (int i = 0; i < 8; ++i) {
        sounds->PlaySound(sounds->tick);
    }
    EXPECT_EQ(sounds->tick.simultaneousPlayCount, 7);
    EXPECT_EQ(sounds->audioSource->oneShotsPlaying(), 7);
    sounds->PlaySound(sounds->coin);  // another slot has its own count (no clip: silent)
    EXPECT_EQ(sounds->coin.simultaneousPlayCount, 1);

    // A play counts for 0.7 x 0.5 s = 0.35 s: 21 frames.
    frames(20);
    EXPECT_EQ(sounds->tick.simultaneousPlayCount, 7);
    frames(1);
    EXPECT_EQ(sounds->tick.simultaneousPlayCount, 0);
    sounds->PlaySound(sounds->tick);
    EXPECT_EQ(sounds->tick.simultaneousPlayCount, 1);
}

TEST_F(SoundManagerTest, MuteAndMusicSwitchesAreStoredAndAnnounced) {
    std::vector<std::string> events;
    const int muteSub = Kopa::SoundManager::MuteStatusChanged.subscribe(
        [&](bool muted) { events.push_back(muted ? "muted" : "unmuted"); });
    const int musicSub = Kopa::SoundManager::MusicStatusChanged.subscribe(
        [&](bool on) { events.push_back(on ? "music on" : "music off"); });

    EXPECT_FALSE(sounds->IsMuted());
    EXPECT_FALSE(sounds->IsMusicOff());
    sounds->PlayMusic(sounds->background);
    EXPECT_TRUE(sounds->audioSource->isPlaying());
    EXPECT_TRUE(sounds->audioSource->loop);

    sounds->ToggleMute();
    EXPECT_EQ(prefs.getInt("MutePreference", -1), 1);
    EXPECT_TRUE(sounds->audioSource->mute);
    sounds->ToggleMusic();
    EXPECT_EQ(prefs.getInt("MusicPreference", -1), 0);
    EXPECT_EQ(sounds->musicState, Kopa::SoundManager::PlayingState::Paused);
    EXPECT_FALSE(sounds->audioSource->isPlaying());
    sounds->StopMusic();
    sounds->PlayMusic(sounds->background);  // music is off: nothing starts
    EXPECT_EQ(sounds->musicState, Kopa::SoundManager::PlayingState::Stopped);

    sounds->ToggleMute();
    sounds->ToggleMusic();
    EXPECT_EQ(prefs.getInt("MutePreference", -1), 0);
    EXPECT_EQ(prefs.getInt("MusicPreference", -1), 1);
    EXPECT_FALSE(sounds->audioSource->mute);
    EXPECT_EQ(events, (std::vector<std::string>{"muted", "music off", "unmuted", "music on"}));
    Kopa::SoundManager::MuteStatusChanged.unsubscribe(muteSub);
    Kopa::SoundManager::MusicStatusChanged.unsubscribe(musicSub);
}

TEST_F(SoundManagerTest, AStoredMuteSilencesTheSourceWhenTheManagerStarts) {
    engine.scene().clearAll();
    prefs.setInt("MutePreference", 1);
    rf::SceneObject& o = scene().createObject("Sounds again");
    rf::AudioSource& source = *o.addComponent<rf::AudioSource>();
    o.addComponent<Kopa::SoundManager>();
    EXPECT_FALSE(source.mute);
    frames(1);
    EXPECT_TRUE(source.mute);
}

// The mix rendered into memory, to hear the volumes of overlapping plays.
class SoundVolumes : public SoundManagerTest {
  protected:
    SoundVolumes() : SoundManagerTest(rf::AudioBackend::Loopback) {}
    void SetUp() override {
        if (audio.device().backend() != rf::AudioBackend::Loopback) {
            GTEST_SKIP() << "the sound library offers no loopback rendering here";
        }
    }
    // The mean level of the mix once the frame's changes have reached it.
    double levelAfterAFrame() {
        frames(1);
        std::vector<float> buffer(size_t(kRate / 20) * 2);
        audio.device().renderLoopback(buffer);  // gain changes glide over a short while
        audio.device().renderLoopback(buffer);
        double sum = 0;
        for (float s : buffer) {
            sum += s;
        }
        return sum / double(buffer.size());
    }
};

TEST_F(SoundVolumes, TheNthSimultaneousPlayGetsOneNthOfTheMaximum) {
    sounds->tick.clip = rf::AudioClipRef("steady");
    sounds->PlaySound(sounds->tick, true, 0.6f);
    const double one = levelAfterAFrame();
    ASSERT_GT(one, 0.01);
    sounds->PlaySound(sounds->tick, true, 0.6f);
    EXPECT_NEAR(levelAfterAFrame() / one, 1.5, 0.02);
    sounds->PlaySound(sounds->tick, true, 0.6f);
    EXPECT_NEAR(levelAfterAFrame() / one, 1.5 + 1.0 / 3, 0.02);
    sounds->PlaySound(sounds->tick, false, 0.6f);  // unscaled: the full 0.6
    EXPECT_NEAR(levelAfterAFrame() / one, 2.5 + 1.0 / 3, 0.03);
}

}  // namespace
}  // namespace menus::test
