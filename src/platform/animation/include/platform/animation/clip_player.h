// ClipPlayer: the simple clip player. It plays one named clip at a time on its scene object, with
// no state machine: the last play() wins. A clip lasts `length` seconds of scaled time, advanced
// in the animation pass by the installed AnimationSystem (nothing plays without one), and may
//   - show a procedural pose on the rig parts under the object (see rig_binding.h), and
//   - carry the object itself to a placement relative to its rest placement (its local placement
//     when the player was created): from wherever the object is when the clip starts, eased in
//     and out, arriving at the clip's end. A pop-up target's "target_down" turns it flat and its
//     "target_up" turns it back with rotation [0, 0, 0].
// A clip that does not loop ends holding its last pose and placement; a looping one restarts
// from the placement it began at until it is stopped or another clip is played.
//
// Scene data: "clips": [ CLIP, ... ], "clip": default clip name, "playOnStart": true, where
//   CLIP = {"name": "target_down",     required, unique in the player
//           "length": 0.3,             seconds, > 0, default 1
//           "loop": false,             default false
//           "pose": "none",            a pose kind name, default "none"
//           "rotation": [-90, 0, 0],   optional: Euler degrees from the rest rotation
//           "position": [0, 0, 0]}     optional: units from the rest position
// The object moves only when "rotation" or "position" is given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/procedural_pose.h"
#include "platform/animation/rig_binding.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/type_registry.h"

namespace rf {

class AnimationSystem;

// One clip of a ClipPlayer.
struct PlayerClip {
    std::string name;  // what play() names
    float length = 1;  // seconds at which the clip ends (or loops), > 0
    bool loop = false;
    PoseKind pose = PoseKind::None;  // shown on the rig parts, driven by the clip's time
    bool movesObject = false;        // the clip carries the object to rotation / position
    Vec3 rotation;                   // Euler degrees, relative to the rest rotation
    Vec3 position;                   // units, relative to the rest position (parent's frame)
};

template <>
struct FieldCodec<PlayerClip> {
    static bool read(const nlohmann::json& j, PlayerClip& out, FieldContext& c);
    static void copy(const PlayerClip& from, PlayerClip& to, const CloneMap&) { to = from; }
    static constexpr bool kDumpable = false;
};

class ClipPlayer : public Component {
  public:
    std::vector<PlayerClip> clips;
    std::string clip;         // the clip play() with no name and playOnStart play
    bool playOnStart = true;  // play `clip` when the component starts

    // Plays `clip`; a name that is not one of `clips` logs a warning once and changes nothing.
    void play();
    void play(std::string_view name);
    // Stops where the clip is: the pose and placement stay as they are.
    void stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool isPlaying(std::string_view name) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    static void describe(TypeBuilder<ClipPlayer>& t);

  private:
    friend class AnimationSystem;
    // Advances the playing clip by dt > 0 seconds and shows it.
    void advance(float dt);

    RigBinding rig_;
    Vec3 restPosition_;
    Quat restRotation_ = Quat::identity();
    Vec3 startPosition_;  // the local placement the playing clip began at
    Quat startRotation_ = Quat::identity();
    int playing_ = -1;  // index into clips, -1 when stopped
    float time_ = 0;    // seconds into the playing clip
};

}  // namespace rf
