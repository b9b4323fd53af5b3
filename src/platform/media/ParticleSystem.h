#pragma once
// A particle effect: particles emitted from the object's position in bursts
// and at a steady rate over a duration (once, or looping), each with a start
// lifetime, speed, size and colour drawn at emission, falling with gravity.
// Particles live in world space, so moving the emitter leaves the emitted
// ones behind. Simulation is per frame with game time and the engine's random
// source, so a seeded run repeats exactly.
//
// Shapes: Point emits in every direction; Circle emits outward from a disc of
// `radius` (or its edge); Cone emits within `angle` degrees of the object's
// up direction, from a disc of `radius` across it.
//
// Playing: Play starts the duration from 0 (while it is already emitting it
// does nothing); a non-looping effect stops emitting at the end of its
// duration and stops playing once its last particle died. Stop ends emission
// and leaves the living particles to finish (or clears them). With
// playOnAwake (the default) it plays whenever its object becomes active; it
// stops and clears when disabled. The scene renderer draws the particles
// when it reaches the effect's object.
//
// JSON form of the settings (every key optional):
//   {"duration": 1, "loop": false, "playOnAwake": true, "startLifetime": 1 or [min, max],
//    "startSpeed": .., "startSize": .., "startRotation": .., "startColor": "#RRGGBB" or [first, second],
//    "gravity": 0, "maxParticles": 1000, "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}],
//    "shape": {"type": "Point" | "Circle" | "Cone", "radius": 0, "angle": 25, "emitFromEdge": false},
//    "colorOverLifetime": gradient, "sizeOverLifetime": curve, "renderShape": "Circle" | "Square"}
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Gradient.h"
#include "platform/Types.h"
#include "platform/ui/RenderTarget.h"

namespace platform {

// A value drawn uniformly between two bounds (both included) for each particle.
struct FloatRange {
    float min = 0;
    float max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float min_, float max_) : min(min_), max(max_) {}
    bool operator==(const FloatRange&) const = default;
    float Pick() const;
};

enum class ParticleColorMode { Color, TwoColors };

// The start colour: one colour, or for each particle one of two colours chosen at random.
struct ParticleColor {
    ParticleColorMode mode = ParticleColorMode::Color;
    Color first = Color::White();
    Color second = Color::White();
    static ParticleColor Single(Color color) { return {ParticleColorMode::Color, color, color}; }
    static ParticleColor TwoColors(Color first, Color second) { return {ParticleColorMode::TwoColors, first, second}; }
    bool operator==(const ParticleColor&) const = default;
    Color Pick() const;
};

struct ParticleBurst {
    float time = 0;  // seconds into the duration
    int count = 0;
    bool operator==(const ParticleBurst&) const = default;
};

enum class ParticleShapeType { Point, Circle, Cone };

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Point;
    float radius = 0;     // world units
    float angle = 25;     // cone half-angle, degrees
    bool emitFromEdge = false;
    bool operator==(const ParticleShape&) const = default;
};

enum class ParticleRenderShape { Circle, Square };

struct ParticleSettings {
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    FloatRange startLifetime{1};
    FloatRange startSpeed{1};     // world units per second
    FloatRange startSize{0.1f};   // world units across
    FloatRange startRotation{0};  // degrees (squares)
    ParticleColor startColor;
    float gravity = 0;            // world units per second squared, downward
    int maxParticles = 1000;
    float rateOverTime = 0;       // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    Gradient colorOverLifetime;       // multiplies the start colour; empty: none
    AnimationCurve sizeOverLifetime;  // multiplies the start size over age / lifetime; empty: none
    ParticleRenderShape renderShape = ParticleRenderShape::Circle;
};

struct Particle {
    Vector2 position;  // world
    Vector2 velocity;  // world units per second
    float age = 0;
    float lifetime = 1;
    float startSize = 0.1f;
    float rotation = 0;
    Color startColor;

    float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component, public IDrawable {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : _settings(std::move(settings)) {}

    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }
    float Duration() const { return _settings.duration; }
    void SetStartColor(ParticleColor color) { _settings.startColor = color; }

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear() { _particles.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Moves the effect on by seconds of game time; the frame loop calls it
    // from Update with the frame's delta time.
    void Simulate(float seconds);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    // Seconds into the current duration.
    float Time() const { return static_cast<float>(_time); }

    const std::vector<Particle>& Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // The particle's colour and size now, with the over-lifetime settings applied.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Each particle as a dot (or a turned square) in canvas pixels, faded by
    // the canvas groups above the effect.
    void Draw(IRenderTarget& target, const DrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitBursts(double from, double to);
    void EmitOne(Vector2 origin, Vector2 up);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    double _time = 0;
    double _rateDebt = 0;
    bool _playing = false;
    bool _emitting = false;
};

void from_json(const nlohmann::json& j, FloatRange& r);
void from_json(const nlohmann::json& j, ParticleColor& c);
void from_json(const nlohmann::json& j, ParticleSettings& s);

} // namespace platform
