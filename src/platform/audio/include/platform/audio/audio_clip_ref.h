// AudioClipRef: a sound as scene data and game code name it, by its sound name ("pistol_shot"),
// which stands for <sounds folder>/<name>.wav. The sounds folder belongs to the installed
// AudioSystem (the build writes the game's sounds into ${CMAKE_BINARY_DIR}/assets/sounds).
//
// The clip is looked up lazily, on first use, through the installed system: scenes load without
// a device, and a file is read only when its sound is first played or measured. Without an
// installed system a reference resolves to no clip, so playing it does nothing.
//
// In scene data a clip field is a string (the sound name) or null (no clip); the state dump
// writes it back the same way. Arrays of clips are arrays of such strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/audio/audio_ids.h"
#include "platform/core/field_codec.h"

namespace rf {

class AudioSystem;

inline constexpr size_t kMaxSoundNameLength = 64;
// The rule below in words, for messages.
inline constexpr const char* kSoundNameRule = "1 to 64 letters, digits, '_' or '-'";

// True for 1..kMaxSoundNameLength letters, digits, '_' or '-'. Nothing else is accepted, so a
// name from scene data can never reach outside the sounds folder.
bool isValidSoundName(std::string_view name);

// A sound name plus the clip it resolved to (cached per audio system).
class AudioClipRef {
  public:
    AudioClipRef() = default;
    explicit AudioClipRef(std::string soundName) : name_(std::move(soundName)) {}

    // The sound name; empty for no clip.
    const std::string& name() const { return name_; }
    bool isNone() const { return name_.empty(); }

    // The clip on the installed audio system, loaded on first use. None without a system or
    // without a name. An unknown or malformed name gives a silent clip of length 0 and logs one
    // warning.
    AudioClipId resolve() const;
    // The same on a given system (a source resolves on the system it plays on).
    AudioClipId resolve(AudioSystem& system) const;
    // Seconds at pitch 1; 0 for no clip, an unknown sound or without an installed system.
    float length() const;

    bool operator==(const AudioClipRef& other) const { return name_ == other.name_; }

  private:
    std::string name_;
    mutable AudioClipId clip_;
    mutable uint32_t resolvedBy_ = 0;  // AudioSystem::instanceId() that clip_ belongs to; 0 = none
};

template <>
struct FieldCodec<AudioClipRef> {
    // A sound name (checked with isValidSoundName) or null; "" reads as no clip too.
    static bool read(const nlohmann::json& j, AudioClipRef& out, FieldContext& c);
    static void copy(const AudioClipRef& from, AudioClipRef& to, const CloneMap&) { to = from; }
    static constexpr bool kDumpable = true;
    // The sound name, or null for no clip.
    static void dump(const AudioClipRef& v, nlohmann::json& j);
};

}  // namespace rf
