// Sound names, their lazy resolution and their form in scene data.
#include "platform/audio/audio_clip_ref.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/json_reader.h"

namespace rf {
namespace {

// Turns a sound name from scene data or game code into a clip on demand. read() checks the name's
// form without touching the file; the first resolve() asks the audio system for the clip and
// caches it with that system's id. length() resolves the same way.
bool isSoundNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

}  // namespace

bool isValidSoundName(std::string_view name) {
    // The length limit is inclusive: 64 characters pass, 65 are refused.
    if (checkDataName(name) || name.size() > kMaxSoundNameLength) {
        return false;
    }
    for (char c : name) {
        if (!isSoundNameChar(c)) {
            return false;
        }
    }
    return true;
}

AudioClipId AudioClipRef::resolve() const {
    AudioSystem* system = audioSystem();
    return system != nullptr ? resolve(*system) : AudioClipId{};
}

AudioClipId AudioClipRef::resolve(AudioSystem& system) const {
    if (name_.empty()) {
        return {};
    }
    // A clip index has meaning only within one system's device, so another instanceId forces a new
    // lookup. The initial 0 matches no system.
    if (resolvedBy_ != system.instanceId()) {
        clip_ = system.clip(name_);
        resolvedBy_ = system.instanceId();
    }
    return clip_;
}

float AudioClipRef::length() const {
    const AudioClipId clip = resolve();
    // A clip that is not none proves resolve() found an installed system, so audioSystem() is not
    // null here.
    return clip.isNone() ? 0.0f : audioSystem()->device().clipLength(clip);
}

bool FieldCodec<AudioClipRef>::read(const nlohmann::json& j, AudioClipRef& out, FieldContext& c) {
    if (j.is_null()) {
        out = AudioClipRef();
        return true;
    }
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        if (name.empty() || isValidSoundName(name)) {
            out = AudioClipRef(name);
            return true;
        }
    }
    c.fail(std::string("a sound name (") + kSoundNameRule + ") or null");
    return false;
}

void FieldCodec<AudioClipRef>::dump(const AudioClipRef& v, nlohmann::json& j) {
    j = v.isNone() ? nlohmann::json(nullptr) : nlohmann::json(v.name());
}

}  // namespace rf
