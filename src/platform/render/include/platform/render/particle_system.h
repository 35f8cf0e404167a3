// ParticleSystem: small round camera-facing sprites born at the object, flying out and fading
// over their life: muzzle flashes, sparks, blood, smoke, explosions. Particles live in world
// space: once born they no longer follow the object. They are simulated by the render system's
// animate pass with the scaled frame time (time scale 0 freezes them), headless too.
//
// Playing: play() emits `burstCount` at once, then `emissionRate` per second for `duration`
// seconds (again and again when `loop`). stop() ends the emission; the particles alive finish
// their lives. emit(n) adds n particles whether playing or not (a one-particle muzzle flash).
// play() and stop() also act on every particle system on active objects below this one.
//
// Each particle leaves along the shape: Sphere sends it in any direction, Cone within `angle`
// degrees of the object's forward axis; it starts up to `radius` away from the object. Over its
// life its colour goes from startColor to endColor and its size from startSize to
// startSize * endSizeScale. `variation` draws speed, size and lifetime of each particle from
// [1 - variation, 1] times their values.
//
// Playing and emitting need the component enabled on an active object; disabling it or
// deactivating its object stops it and removes its particles. The
// random draws come from the system's own generator (seeded from its object's creation order), so
// effects never shift the game's shared random sequence.
//
// By name: play, stop, clear, emit (int count).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/render/render_component.h"

namespace rf {

enum class ParticleShape : uint8_t { Sphere, Cone };

template <>
struct EnumNames<ParticleShape> {
    static constexpr const char* names[] = {"Sphere", "Cone"};
};

// One live particle.
struct Particle {
    Vec3 position;       // world
    Vec3 velocity;       // world units per second
    float age = 0;       // seconds since birth
    float lifetime = 1;  // seconds it lives, > 0
    float size = 0.25f;  // diameter at birth, world units
    float rotation = 0;  // degrees about the view axis
};

class ParticleSystem : public RenderComponent {
  public:
    float duration = 5;       // seconds of one emission cycle, > 0
    bool loop = true;         // start a new cycle when one ends
    bool playOnStart = true;  // play when the component starts (once in its life)
    float lifetime = 2;       // seconds each particle lives, > 0
    float startSpeed = 3;     // world units per second at birth
    float startSize = 0.25f;  // diameter at birth, world units, >= 0
    float endSizeScale = 1;   // size at death as a multiple of startSize, >= 0
    float variation = 0;      // 0..1 random share taken off speed, size and lifetime
    Color startColor = Color::white();
    Color endColor = {1, 1, 1, 0};  // fades out by default
    float gravity = 0;              // multiples of 9.81 units/s² pulling down (negative lifts)
    float emissionRate = 10;        // particles per second while playing, >= 0
    int burstCount = 0;             // particles emitted at once by play(), >= 0
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25;             // Cone: half-angle in degrees, 0..180
    float radius = 0;             // world units from the object where particles start, >= 0
    bool randomRotation = false;  // each particle gets a random spin about the view axis
    int maxParticles = 1000;      // alive at once, 1..100000; emissions beyond are dropped

    ParticleSystem() : RenderComponent(Kind::Particles) {}

    void play();
    void stop();
    // Removes every live particle of this system (not its children's).
    void clear();
    void emit(int count);
    // One particle at a world position with a world velocity and a spin, ignoring the shape.
    void emitAt(Vec3 position, Vec3 velocity = {}, float rotationDegrees = 0);
    // True while an emission cycle runs (from play() to stop() or the end of a cycle that does
    // not loop).
    bool isPlaying() const { return playing_; }
    // True while playing or while particles are alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }

    // Emits what the rate asks for and moves and ages the particles by dtSeconds (called by the
    // render system each frame with the scaled frame time).
    void advance(float dtSeconds);

    void onStart() override;
    void onDisable() override;

    static void describe(TypeBuilder<ParticleSystem>& t);

  private:
    void playSelf();
    void stopSelf();
    void emitOne(Vec3 origin, Quat rotation);
    float random01();
    int capacity() const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;     // seconds into the current emission cycle
    float emissionDebt_ = 0;  // fraction of a particle owed by the rate
    uint32_t rng_ = 0;        // 0 until first used
};

}  // namespace rf
