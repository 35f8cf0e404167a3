/*
 * Simulates particles on the CPU: it starts and stops emission, creates particles in a sphere or
 * cone, and moves and ages them. play() and stop() also reach the systems on active objects below
 * this one, while the Self variants act on one system. advance() does the work of each step: it
 * first ages and moves the living particles, then, while playing, works out how many new ones are
 * due and emits them. Particles outlive stop(), and go by age, clear() or disabling.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace rf {
namespace {

constexpr float kGravity = 9.81f;           // units per second squared
constexpr int kParticleLimit = 100000;      // the most maxParticles may ask for
// Also the floor for the emission cycle, which keeps the fmod in advance() from dividing by zero.
constexpr float kShortestLifetime = 1e-3f;  // seconds

// Calls fn for every particle system on the active objects below `object`, depth first.
template <typename Fn>
void forEachSystemBelow(const SceneObject& object, Fn&& fn) {
    for (SceneObject* child : object.children()) {
        // Skipping an inactive child skips its whole branch.
        if (!child->activeInHierarchy() || child->destroyed()) {
            continue;
        }
        for (size_t i = 0; i < child->componentCount(); ++i) {
            if (auto* system = dynamic_cast<ParticleSystem*>(child->componentAt(i))) {
                fn(*system);
            }
        }
        forEachSystemBelow(*child, fn);
    }
}

}  // namespace

void ParticleSystem::play() {
    playSelf();
    forEachSystemBelow(object(), [](ParticleSystem& s) { s.playSelf(); });
}

void ParticleSystem::stop() {
    stopSelf();
    forEachSystemBelow(object(), [](ParticleSystem& s) { s.stopSelf(); });
}

void ParticleSystem::playSelf() {
    // A system that is not running would never advance what it starts.
    if (!isActiveAndEnabled()) {
        return;
    }
    // Restarts the cycle even when already playing. Particles still alive stay and count against
    // the capacity, which can shorten the burst.
    playing_ = true;
    cycleTime_ = 0;
    emissionDebt_ = 0;
    emit(burstCount);
}

void ParticleSystem::stopSelf() {
    playing_ = false;
    emissionDebt_ = 0;
}

void ParticleSystem::clear() {
    particles_.clear();
}

// Zero or negative settings still allow one particle.
int ParticleSystem::capacity() const {
    return std::clamp(maxParticles, 1, kParticleLimit);
}

void ParticleSystem::emit(int count) {
    if (count <= 0 || !isActiveAndEnabled()) {
        return;
    }
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    // Particles beyond the capacity are dropped, not saved for later.
    for (int i = 0; i < count && int(particles_.size()) < capacity(); ++i) {
        emitOne(origin, rotation);
    }
}

// Uses the given position, velocity and rotation as they are, and lifetime and startSize without
// variation.
void ParticleSystem::emitAt(Vec3 position, Vec3 velocity, float rotationDegrees) {
    if (int(particles_.size()) >= capacity() || !isActiveAndEnabled()) {
        return;
    }
    // Reserving the whole capacity with the first particle keeps later pushes from reallocating
    // until the setting is raised.
    if (particles_.capacity() < size_t(capacity())) {
        particles_.reserve(size_t(capacity()));
    }
    Particle p;
    p.position = position;
    p.velocity = velocity;
    p.lifetime = std::max(lifetime, kShortestLifetime);
    p.size = std::max(startSize, 0.0f);
    p.rotation = rotationDegrees;
    particles_.push_back(p);
}

void ParticleSystem::emitOne(Vec3 origin, Quat rotation) {
    Vec3 direction;
    Vec3 offset;
    const float turn = random01() * 2 * kPi;
    if (shape == ParticleShape::Sphere) {
        // A uniform height and a uniform turn spread directions evenly over the sphere. The cube
        // root does the same for the volume: 0.125 maps to half the radius, which encloses an
        // eighth of it. The object's rotation is not applied in this branch.
        const float z = random01() * 2 - 1;
        const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = {ring * std::cos(turn), ring * std::sin(turn), z};
        offset = direction * (radius * std::cbrt(random01()));
    } else {
        // Directions spread evenly over the cap of the cone.
        const float cosAngle = std::cos(clamp(angle, 0.0f, 180.0f) * kDegToRad);
        // Uniform in the cosine, not the angle, or directions would crowd around the axis. At 60
        // degrees it runs from 1 down to 0.5. The axis is the object's local z.
        const float cosTheta = 1 - random01() * (1 - cosAngle);
        const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        direction = rotation * Vec3{sinTheta * std::cos(turn), sinTheta * std::sin(turn), cosTheta};
        // The square root evens out the disc: 0.25 maps to half the radius, which encloses a
        // quarter of the area.
        const float spread = radius * std::sqrt(random01());
        const float discTurn = random01() * 2 * kPi;
        offset = rotation * Vec3{spread * std::cos(discTurn), spread * std::sin(discTurn), 0};
    }
    const float v = clamp01(variation);
    // Variation only reduces: at 0.2 a value ends up between 80% and 100% of its setting.
    const auto varied = [&](float value) { return value * (1 - v * random01()); };
    Particle p;
    p.position = origin + offset;
    p.velocity = direction * varied(startSpeed);
    p.lifetime = std::max(varied(lifetime), kShortestLifetime);
    p.size = std::max(varied(startSize), 0.0f);
    p.rotation = randomRotation ? random01() * 360 : 0;
    if (particles_.capacity() < size_t(capacity())) {
        particles_.reserve(size_t(capacity()));
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(float dtSeconds) {
    // Written this way round so that NaN is rejected along with zero and negative steps.
    if (!(dtSeconds > 0)) {
        return;
    }
    const Vec3 fall = Vec3::down() * (gravity * kGravity * dtSeconds);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dtSeconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put because the moved particle has not been advanced yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dtSeconds;
        ++i;
    }
    if (!playing_) {
        return;
    }
    const float cycle = std::max(duration, kShortestLifetime);
    float emitting = dtSeconds;
    cycleTime_ += dtSeconds;
    if (cycleTime_ >= cycle) {
        if (loop) {
            cycleTime_ = std::fmod(cycleTime_, cycle);
        } else {
            // Emission counts only up to the end of the cycle: with duration 1, a step of 0.25
            // from 0.9 overshoots by 0.15 and emits for 0.1 seconds.
            emitting -= cycleTime_ - cycle;
            playing_ = false;
        }
    }
    // Carries the fraction over so low rates still emit: rate 10 over 0.25 seconds makes 2.5, of
    // which 2 are due now and 0.5 waits.
    emissionDebt_ += std::max(emissionRate, 0.0f) * emitting;
    const int due = int(emissionDebt_);
    emissionDebt_ -= float(due);
    // Comes after the ageing loop, so new particles start at age 0 and first move in the next
    // step.
    emit(due);
}

float ParticleSystem::random01() {
    // Seeded on first use from the object's number. Zero means unseeded, and xorshift would never
    // leave zero.
    if (rng_ == 0) {
        // Any odd multiplier spreads neighbouring creation numbers apart; the | 1 keeps it nonzero.
        rng_ = uint32_t(object().sequence() * 2654435761u) | 1u;
    }
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 possible.
    return float(rng_ >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::onStart() {
    if (playOnStart) {
        // Starts this system alone; those below follow their own playOnStart.
        playSelf();
    }
}

// Discards the particles too, so enabling again begins empty and waits for a new play.
void ParticleSystem::onDisable() {
    RenderComponent::onDisable();
    stopSelf();
    particles_.clear();
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.field("duration", &ParticleSystem::duration).field("loop", &ParticleSystem::loop);
    t.field("playOnStart", &ParticleSystem::playOnStart);
    t.field("lifetime", &ParticleSystem::lifetime).field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("endSizeScale", &ParticleSystem::endSizeScale);
    t.field("variation", &ParticleSystem::variation);
    t.field("startColor", &ParticleSystem::startColor).field("endColor", &ParticleSystem::endColor);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("emissionRate", &ParticleSystem::emissionRate);
    t.field("burstCount", &ParticleSystem::burstCount).field("shape", &ParticleSystem::shape);
    t.field("angle", &ParticleSystem::angle).field("radius", &ParticleSystem::radius);
    t.field("randomRotation", &ParticleSystem::randomRotation);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.op("play", &ParticleSystem::play).op("stop", &ParticleSystem::stop);
    t.op("clear", &ParticleSystem::clear).op("emit", &ParticleSystem::emit);
}

}  // namespace rf
