// Sources, the channel pool and the playback clock.
#include <cmath>
#include <string>
#include <utility>

#include "audio_device_state.h"
#include "platform/core/log.h"

namespace rf {
namespace {

using State = AudioDevice::State;

// A clip counts as ended this close to its end, so that frame times summed in floating point
// end a clip on the frame that reaches its length.
constexpr double kEndTolerance = 1e-6;
// The floor keeps the minimum distance above zero; the ceiling bounds both distances.
constexpr float kMinDistanceFloor = 0.01f;
constexpr float kDistanceCeiling = 1e6f;

// settings() returns a reference, so its answer for an invalid handle needs an object that
// outlives the call.
const AudioSourceSettings kDefaultSettings;

const SourceRecord* findSource(const State& state, AudioSourceId id) {
    return state.sources.get(id);
}

// The cast only removes the const added one step earlier; the caller's state is mutable.
SourceRecord* findSource(State& state, AudioSourceId id) {
    return const_cast<SourceRecord*>(findSource(std::as_const(state), id));
}

// The source behind `id`, or nullptr after logging that `operation` met an empty handle.
SourceRecord* sourceFor(State& state, AudioSourceId id, const char* operation) {
    SourceRecord* record = findSource(state, id);
    if (record == nullptr) {
        logWarningOnce(std::string("audio: ") + operation +
                       " on an empty or destroyed audio source");
    }
    return record;
}

// One bad component discards the whole vector: (5, NaN, 2) becomes (0, 0, 0), not (5, 0, 2).
Vec3 finiteOrZero(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : Vec3::zero();
}

// The minimum is settled first because it is the lower limit of the maximum. A request of 10 and 4
// therefore gives 10 and 10, and the range is never inverted.
void setDistances(AudioSourceSettings& s, float minDistance, float maxDistance) {
    s.minDistance = clampFinite(minDistance, kMinDistanceFloor, kDistanceCeiling);
    s.maxDistance = clampFinite(maxDistance, s.minDistance, kDistanceCeiling);
}

// Applies the same limits as the single setters, so a record obeys them from its creation on.
AudioSourceSettings sanitized(AudioSourceSettings s) {
    s.volume = clampFinite(s.volume, 0.0f, 1.0f);
    s.pitch = clampFinite(s.pitch, 0.0f, kMaxAudioPitch);
    s.position = finiteOrZero(s.position);
    setDistances(s, s.minDistance, s.maxDistance);
    return s;
}

ChannelSound soundOf(const SourceRecord& source, float volumeScale, bool loop) {
    const AudioSourceSettings& s = source.settings;
    ChannelSound sound;
    // Mute only zeroes the gain. The clip keeps its channel and its clock, so unmuting continues
    // at the place it would have reached.
    sound.gain = s.mute ? 0.0f : s.volume * volumeScale;
    sound.pitch = s.pitch;
    sound.loop = loop;
    sound.spatial = s.spatial;
    sound.position = s.position;
    sound.minDistance = s.minDistance;
    sound.maxDistance = s.maxDistance;
    return sound;
}

// A one-shot takes its own volume scale and never loops, even when its source does; without that
// it would hold its channel until stopped.
ChannelSound soundOf(const SourceRecord& source, const Channel& channel) {
    return channel.use == ChannelUse::OneShot ? soundOf(source, channel.volumeScale, false)
                                              : soundOf(source, 1.0f, source.settings.loop);
}

// Leaves the owner's record alone. A source's own clip must end through endOwnClip, or
// source.channel would still name a slot that another sound can take.
void releaseChannel(State& state, int channel) {
    state.output->stop(channel);
    state.channels[size_t(channel)] = Channel{};
}

// A free channel, else the one of the oldest one-shot (cut off), else -1.
int acquireChannel(State& state) {
    int oldestOneShot = -1;
    for (int i = 0; i < int(state.channels.size()); ++i) {
        const Channel& channel = state.channels[size_t(i)];
        if (channel.use == ChannelUse::Free) {
            return i;
        }
        // Own clips are never cut off. Among one-shots with start orders 4, 9 and 7, the one with
        // 4 gives way.
        if (channel.use == ChannelUse::OneShot &&
            (oldestOneShot < 0 ||
             channel.startOrder < state.channels[size_t(oldestOneShot)].startOrder)) {
            oldestOneShot = i;
        }
    }
    if (oldestOneShot >= 0) {
        releaseChannel(state, oldestOneShot);
    }
    return oldestOneShot;
}

// Also right for a clip that plays unheard: it has no channel to release, only a clock to reset.
void endOwnClip(State& state, SourceRecord& source) {
    if (source.channel >= 0) {
        releaseChannel(state, source.channel);
    }
    source.channel = -1;
    source.playing = false;
    source.paused = false;
    source.position = 0;
}

// Applies `action` to every channel holding a one-shot of `source`.
template <typename Action>
void forEachOneShot(State& state, const SourceRecord& source, Action action) {
    // Channels remember their owner by slot, not by handle, so the comparison uses the slot too.
    const uint32_t slot = state.sources.slotOf(source);
    for (int i = 0; i < int(state.channels.size()); ++i) {
        Channel& channel = state.channels[size_t(i)];
        if (channel.use == ChannelUse::OneShot && channel.source == slot) {
            action(i, channel);
        }
    }
}

// Pushes the source's settings to everything it has playing.
void refreshSound(State& state, const SourceRecord& source) {
    // An unheard clip has no channel; its changed settings stay in the record until the next play.
    if (source.channel >= 0) {
        state.output->setSound(source.channel,
                               soundOf(source, state.channels[size_t(source.channel)]));
    }
    forEachOneShot(state, source, [&](int index, const Channel& channel) {
        state.output->setSound(index, soundOf(source, channel));
    });
}

// An unknown clip counts as zero seconds long, so without looping it ends at the next update.
double clipLengthOf(const State& state, uint32_t clipIndex) {
    const ClipRecord* clip = findClip(state, AudioClipId{clipIndex});
    return clip != nullptr ? clip->length : 0.0;
}

// Moves a clock by `delta` seconds of clip time; false when a clip that does not loop ended.
bool advance(double& position, double length, double delta, bool loop) {
    position += delta;
    // With a length of 1, a sum of 0.9999999999 counts as the end, since it lies within the
    // tolerance. Without that the clip would last one frame more.
    if (position < length - kEndTolerance) {
        return true;
    }
    if (!loop) {
        return false;
    }
    // The overshoot is kept, so loops do not drift: length 2, position 1.9 and delta 0.3 give 0.2.
    // A zero length is handled apart because fmod by zero yields NaN.
    position = length > 0 ? std::fmod(position, length) : 0.0;
    return true;
}

std::string channelsText(const State& state) {
    return std::to_string(state.channels.size());
}

}  // namespace

AudioSourceId AudioDevice::createSource(const AudioSourceSettings& settings) {
    State& s = *state_;
    SourceRecord record;
    record.settings = sanitized(settings);
    return s.sources.add(record);
}

// Stopping comes first because one-shot channels refer to the record by slot, and update reads the
// pitch through that slot without a check.
void AudioDevice::destroySource(AudioSourceId id) {
    SourceRecord* source = sourceFor(*state_, id, "destroy");
    if (source == nullptr) {
        return;
    }
    stop(id);
    state_->sources.remove(id);
}

bool AudioDevice::isValid(AudioSourceId id) const {
    return findSource(*state_, id) != nullptr;
}

// Queries accept an invalid handle silently, while commands log it. The reference shows the live
// record, so later setter calls are visible through it.
const AudioSourceSettings& AudioDevice::settings(AudioSourceId id) const {
    const SourceRecord* source = findSource(*state_, id);
    return source != nullptr ? source->settings : kDefaultSettings;
}

// Changing the clip ends the source's own playback, even if paused, and does not start the new
// clip. One-shots go on, since each channel stores its own clip.
void AudioDevice::setClip(AudioSourceId id, AudioClipId clip) {
    SourceRecord* source = sourceFor(*state_, id, "set clip");
    if (source == nullptr || source->settings.clip == clip) {
        return;
    }
    if (source->playing) {
        endOwnClip(*state_, *source);
    }
    source->settings.clip = clip;
}

// Like the setters below, it limits the value, stores it and passes it at once to the own clip and
// to running one-shots.
void AudioDevice::setVolume(AudioSourceId id, float volume) {
    if (SourceRecord* source = sourceFor(*state_, id, "set volume")) {
        source->settings.volume = clampFinite(volume, 0.0f, 1.0f);
        refreshSound(*state_, *source);
    }
}

// A pitch of 0 is allowed: the clock then stands still and the clip counts as playing until the
// pitch rises or it is stopped.
void AudioDevice::setPitch(AudioSourceId id, float pitch) {
    if (SourceRecord* source = sourceFor(*state_, id, "set pitch")) {
        source->settings.pitch = clampFinite(pitch, 0.0f, kMaxAudioPitch);
        refreshSound(*state_, *source);
    }
}

void AudioDevice::setLoop(AudioSourceId id, bool loop) {
    if (SourceRecord* source = sourceFor(*state_, id, "set loop")) {
        source->settings.loop = loop;
        // Reaches only the own clip in effect, because soundOf gives one-shots a fixed false.
        refreshSound(*state_, *source);
    }
}

void AudioDevice::setMute(AudioSourceId id, bool mute) {
    if (SourceRecord* source = sourceFor(*state_, id, "set mute")) {
        source->settings.mute = mute;
        refreshSound(*state_, *source);
    }
}

void AudioDevice::setSpatial(AudioSourceId id, bool spatial) {
    if (SourceRecord* source = sourceFor(*state_, id, "set spatial")) {
        source->settings.spatial = spatial;
        refreshSound(*state_, *source);
    }
}

void AudioDevice::setPosition(AudioSourceId id, Vec3 position) {
    if (SourceRecord* source = sourceFor(*state_, id, "set position")) {
        source->settings.position = finiteOrZero(position);
        refreshSound(*state_, *source);
    }
}

void AudioDevice::setDistanceRange(AudioSourceId id, float minDistance, float maxDistance) {
    if (SourceRecord* source = sourceFor(*state_, id, "set distance range")) {
        setDistances(source->settings, minDistance, maxDistance);
        refreshSound(*state_, *source);
    }
}

// Starts the clip from its beginning, also when it is already playing or paused; running one-shots
// are not touched.
void AudioDevice::play(AudioSourceId id) {
    State& s = *state_;
    SourceRecord* source = sourceFor(s, id, "play");
    if (source == nullptr) {
        return;
    }
    // Looked up before any state changes, so a play without a clip leaves the source as it was.
    const ClipRecord* clip = findClip(s, source->settings.clip);
    if (clip == nullptr) {
        logWarningOnce("audio: play on an audio source that has no clip");
        return;
    }
    // A restart reuses the channel the source already holds. Acquiring a second one would leave
    // the first occupied without an owner.
    if (source->channel < 0) {
        source->channel = acquireChannel(s);
    }
    // Set even if no channel was found: the clip then runs on its clock alone, reports as playing
    // and ends on time. It gets a channel only through another play.
    source->playing = true;
    source->paused = false;
    source->position = 0;
    if (source->channel < 0) {
        logWarningOnce("audio: all " + channelsText(s) +
                       " channels hold sources' own clips; a clip plays unheard");
        return;
    }
    Channel& channel = s.channels[size_t(source->channel)];
    // Clears what an earlier use left in the slot before it is filled again.
    channel = Channel{};
    channel.use = ChannelUse::OwnClip;
    channel.source = s.sources.slotOf(*source);
    // The rising number gives channels an age, which acquireChannel compares to find the oldest
    // one-shot.
    channel.startOrder = s.nextStartOrder++;
    s.output->start(source->channel, clip->buffer, soundOf(*source, channel));
}

// Each call takes a channel of its own, so one-shots of a source can overlap each other and its
// own clip. They follow the source's volume, pitch and mute.
void AudioDevice::playOneShot(AudioSourceId id, AudioClipId clipId, float volumeScale) {
    State& s = *state_;
    SourceRecord* source = sourceFor(s, id, "play one-shot");
    if (source == nullptr) {
        return;
    }
    const ClipRecord* clip = findClip(s, clipId);
    if (clip == nullptr) {
        logWarningOnce("audio: one-shot of an empty clip");
        return;
    }
    const int index = acquireChannel(s);
    // Unlike an own clip, a one-shot keeps its clock in the channel, so without a channel there is
    // nothing to run and it is dropped.
    if (index < 0) {
        logWarningOnce("audio: all " + channelsText(s) +
                       " channels hold sources' own clips; a one-shot was dropped");
        return;
    }
    Channel& channel = s.channels[size_t(index)];
    channel.use = ChannelUse::OneShot;
    channel.source = s.sources.slotOf(*source);
    channel.startOrder = s.nextStartOrder++;
    // The channel keeps the clip's index because update needs the length, and the source's own
    // clip may be a different one.
    channel.clip = clipId.index;
    channel.position = 0;
    channel.volumeScale = clampFinite(volumeScale, 0.0f, 1.0f);
    channel.paused = false;
    s.output->start(index, clip->buffer, soundOf(*source, channel));
}

// Ends the own clip and frees the channels of every one-shot of the source.
void AudioDevice::stop(AudioSourceId id) {
    State& s = *state_;
    SourceRecord* source = sourceFor(s, id, "stop");
    if (source == nullptr) {
        return;
    }
    endOwnClip(s, *source);
    forEachOneShot(s, *source, [&](int index, Channel&) { releaseChannel(s, index); });
}

// The flag stops the device's clock and the output call stops the sound; both are needed to keep
// them together. An unheard clip has only the clock.
void AudioDevice::pause(AudioSourceId id) {
    State& s = *state_;
    SourceRecord* source = sourceFor(s, id, "pause");
    if (source == nullptr) {
        return;
    }
    if (source->playing && !source->paused) {
        source->paused = true;
        if (source->channel >= 0) {
            s.output->pause(source->channel);
        }
    }
    forEachOneShot(s, *source, [&](int index, Channel& channel) {
        if (!channel.paused) {
            channel.paused = true;
            s.output->pause(index);
        }
    });
}

void AudioDevice::unpause(AudioSourceId id) {
    State& s = *state_;
    SourceRecord* source = sourceFor(s, id, "unpause");
    if (source == nullptr) {
        return;
    }
    // A set flag implies a clip in progress, since play and endOwnClip both clear it. Unpausing a
    // stopped source therefore starts nothing.
    if (source->paused) {
        source->paused = false;
        if (source->channel >= 0) {
            s.output->resume(source->channel);
        }
    }
    forEachOneShot(s, *source, [&](int index, Channel& channel) {
        if (channel.paused) {
            channel.paused = false;
            s.output->resume(index);
        }
    });
}

// Covers the own clip only, heard or not; one-shots are counted by oneShotsPlaying.
bool AudioDevice::isPlaying(AudioSourceId id) const {
    const SourceRecord* source = findSource(*state_, id);
    return source != nullptr && source->playing && !source->paused;
}

bool AudioDevice::isPaused(AudioSourceId id) const {
    const SourceRecord* source = findSource(*state_, id);
    return source != nullptr && source->paused;
}

// Position within the clip, not time since play: at pitch 2 it moves two seconds per second, and
// it wraps when looping.
float AudioDevice::time(AudioSourceId id) const {
    const SourceRecord* source = findSource(*state_, id);
    return source != nullptr ? float(source->position) : 0.0f;
}

// Paused one-shots count as well, since they still hold their channels.
int AudioDevice::oneShotsPlaying(AudioSourceId id) const {
    const SourceRecord* source = findSource(*state_, id);
    if (source == nullptr) {
        return 0;
    }
    const uint32_t slot = state_->sources.slotOf(*source);
    int count = 0;
    for (const Channel& channel : state_->channels) {
        count += channel.use == ChannelUse::OneShot && channel.source == slot ? 1 : 0;
    }
    return count;
}

// Ends clips by the device's own clocks and never asks the output, so a silent output gives the
// same timing as an audible one.
void AudioDevice::update(float dt) {
    State& s = *state_;
    // A negative, zero or non-finite frame time becomes a step of 0, which keeps NaN out of every
    // clock.
    const double step = dt > 0 && std::isfinite(dt) ? double(dt) : 0.0;
    s.sources.forEach([&](uint32_t, SourceRecord& source) {
        if (!source.playing || source.paused) {
            return;
        }
        const double length = clipLengthOf(s, source.settings.clip.index);
        // The step is scaled to clip time: a frame of 0.02 s at pitch 1.5 advances the clip by
        // 0.03 s.
        if (!advance(source.position, length, step * source.settings.pitch, source.settings.loop)) {
            endOwnClip(s, source);
        }
    });
    for (int i = 0; i < int(s.channels.size()); ++i) {
        Channel& channel = s.channels[size_t(i)];
        if (channel.use != ChannelUse::OneShot || channel.paused) {
            continue;
        }
        // The slot is valid here because destroySource frees a source's one-shots before it
        // removes the record.
        const float pitch = s.sources[channel.source].settings.pitch;
        if (!advance(channel.position, clipLengthOf(s, channel.clip), step * pitch, false)) {
            releaseChannel(s, i);
        }
    }
}

}  // namespace rf
