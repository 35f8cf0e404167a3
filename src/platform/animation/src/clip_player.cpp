/*
 * Plays named clips on a scene object; a clip can pose the object's rig, move the object itself,
 * or both. The JSON codec validates clips and derives movesObject. onCreate records the rest
 * transform and onEnable binds the rig, and advance relies on both when it turns elapsed time into
 * a 0 to 1 position in the clip. The state shared by play, stop and advance is time_ and playing_,
 * an index into clips that is -1 when nothing plays.
 */
#include "platform/animation/clip_player.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/animation_system.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/tween/easing.h"

namespace rf {
namespace {

// Must list each key that read looks up, or a valid key would be reported as unknown.
constexpr const char* kClipKeys[] = {"name", "length", "loop", "pose", "rotation", "position"};

bool isClipKey(std::string_view key) {
    for (const char* k : kClipKeys) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool FieldCodec<PlayerClip>::read(const nlohmann::json& j, PlayerClip& out, FieldContext& c) {
    if (!j.is_object()) {
        c.fail("a clip: {\"name\": ..., \"length\": seconds, \"pose\": ..., ...}");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        if (!isClipKey(key)) {
            c.push(key);
            c.fail("no such key: a clip has name, length, loop, pose, rotation and position");
            c.pop();
            ok = false;
        }
    }
    // Returns whether the key is present, not whether its value was valid; a bad value only clears
    // ok. The codec call stands before && ok so that it still runs after an earlier error.
    const auto member = [&](const char* key, auto& field) {
        const auto it = j.find(key);
        if (it == j.end()) {
            return false;
        }
        c.push(key);
        ok = FieldCodec<std::decay_t<decltype(field)>>::read(*it, field, c) && ok;
        c.pop();
        return true;
    };
    if (!member("name", out.name)) {
        c.fail("a clip with a \"name\"");
        ok = false;
    } else if (j["name"].is_string() && out.name.empty()) {
        c.push("name");
        c.fail("a non-empty clip name");
        c.pop();
        ok = false;
    }
    // NaN fails the > 0 test and infinity fails isfinite. advance divides by this length.
    if (member("length", out.length) && !(out.length > 0.0f && std::isfinite(out.length))) {
        c.push("length");
        c.fail("a length in seconds, > 0");
        c.pop();
        ok = false;
    }
    member("loop", out.loop);
    std::string pose;
    if (member("pose", pose) && !parsePoseKind(pose, out.pose)) {
        c.push("pose");
        c.fail(
            "a pose kind: none, idle, walk, run, aim, fire, reload, hit, death, inspect or "
            "holster");
        c.pop();
        ok = false;
    }
    const bool turns = member("rotation", out.rotation);
    const bool moves = member("position", out.position);
    // Set by the presence of a key, not its value: a position of zero still eases the object back
    // to rest.
    out.movesObject = turns || moves;
    return ok;
}

void ClipPlayer::describe(TypeBuilder<ClipPlayer>& t) {
    t.field("clips", &ClipPlayer::clips)
        .field("clip", &ClipPlayer::clip)
        .field("playOnStart", &ClipPlayer::playOnStart);
    t.op("play", static_cast<void (ClipPlayer::*)(std::string_view)>(&ClipPlayer::play))
        .op("stop", &ClipPlayer::stop);
}

// Clip targets are measured from this transform, so replays do not add up: with rest x 2 and clip
// x 3, each full play ends at 5.
void ClipPlayer::onCreate() {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
}

void ClipPlayer::onEnable() {
    rig_.bind(object());
    if (AnimationSystem* system = animationSystem()) {
        system->addClipPlayer(*this);
    }
}

void ClipPlayer::onDisable() {
    if (AnimationSystem* system = animationSystem()) {
        system->removeClipPlayer(*this);
    }
}

void ClipPlayer::onStart() {
    if (playOnStart && !clip.empty()) {
        play(clip);
    }
}

void ClipPlayer::play() {
    play(clip);
}

// The first clip of that name wins and restarts from time 0. Start values come from the current
// transform, so a clip that interrupts another moves on without a jump. An unknown name leaves the
// current clip playing.
void ClipPlayer::play(std::string_view name) {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) {
            playing_ = static_cast<int>(i);
            time_ = 0;
            startPosition_ = transform().localPosition();
            startRotation_ = transform().localRotation();
            return;
        }
    }
    logWarningOnce("ClipPlayer on \"" + object().name() + "\": no clip named \"" +
                   std::string(name) + "\"");
}

void ClipPlayer::stop() {
    playing_ = -1;
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    return playing_ >= 0 && playing_ < static_cast<int>(clips.size()) &&
           clips[playing_].name == name;
}

void ClipPlayer::advance(float dt) {
    if (playing_ >= static_cast<int>(clips.size())) {
        // The clip list was changed under the playing clip.
        playing_ = -1;
    }
    if (playing_ < 0) {
        return;
    }
    const PlayerClip& c = clips[playing_];
    time_ += dt;
    float t = time_ / c.length;
    bool ended = false;
    if (c.loop) {
        // Keeps the fraction only: length 2 and time 5 give 2.5, then 0.5.
        t -= std::floor(t);
    } else if (t >= 1.0f) {
        // However far dt overshoots, the last step lands exactly on the end pose; playing_ is
        // cleared only after that pose is applied.
        t = 1.0f;
        ended = true;
    }
    if (c.pose != PoseKind::None && !rig_.empty()) {
        rig_.apply(evaluatePose(c.pose, t));
    }
    if (c.movesObject) {
        const float s = ease(Ease::InOutQuad, t);
        Transform& tr = transform();
        tr.setLocalPosition(lerp(startPosition_, restPosition_ + c.position, s));
        tr.setLocalRotation(
            Quat::slerp(startRotation_, restRotation_ * Quat::euler(c.rotation), s));
    }
    if (ended) {
        playing_ = -1;
    }
}

}  // namespace rf
