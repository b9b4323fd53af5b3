/*
 * Simulates and draws a 2D particle effect and reads its settings from JSON. Each Update runs
 * Simulate, which first ages, moves and removes the existing particles and then emits new ones
 * from bursts and the steady rate, through Emit and EmitOne. _emitting says that new particles are
 * still due, while _playing lasts until the final particle of a finished effect is gone. A
 * particle takes its start position from the transform when emitted and afterwards moves by its
 * own velocity, not with the object.
 */
#include "platform/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"

namespace platform {

// Bounds may come in either order: 5 and 2 pick between 2 and 5. Equal bounds return at once and
// draw no random number.
float FloatRange::Pick() const {
    if (min == max) return min;
    return min < max ? Random::Range(min, max) : Random::Range(max, min);
}

Color ParticleColor::Pick() const {
    // Picks one of the two colours whole, never a blend of them.
    if (mode == ParticleColorMode::TwoColors) return Random::Range(0, 2) == 0 ? first : second;
    return first;
}

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Unit vector for an angle measured from +x towards +y, so 90 points up.
Vector2 Direction(float degrees) { return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)}; }

Vector2 Turn(Vector2 v, float degrees) {
    float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

void ParticleSystem::OnEnable() {
    if (_settings.playOnAwake) Play();
}

// Clears as well as stops, so no old particles reappear when the object is enabled again.
void ParticleSystem::OnDisable() { Stop(ParticleStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
    Simulate(platform::Time::DeltaTime());
    if (IsAlive()) Engine::Current().WakeWithin(0);
}

void ParticleSystem::Play() {
    // Playing an effect that is still emitting does not restart it. Once emission has ended or
    // been stopped, the cycle starts again from 0 and particles still in flight are left alone.
    if (_emitting) return;
    _time = 0;
    _rateDebt = 0;
    _playing = true;
    _emitting = true;
}

// Without clearing, the remaining particles live out their time, because Simulate moves them
// whatever the flags say.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    _playing = false;
    _emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

// Does not look at _emitting, so it also works on a stopped effect. Particles beyond maxParticles
// are dropped, not saved for later.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Vector2 origin = Transform()->Position().XY();
    Vector2 up = Transform()->LocalToWorld().ApplyVector({0, 1});
    float length = up.Magnitude();
    // Normalised so the object's scale does not change a cone's width; an object scaled to nothing
    // falls back to straight up.
    up = length > 0 ? up / length : Vector2{0, 1};
    for (int i = 0; i < count && ParticleCount() < _settings.maxParticles; ++i) EmitOne(origin, up);
}

void ParticleSystem::EmitOne(Vector2 origin, Vector2 up) {
    const ParticleShape& shape = _settings.shape;
    Particle p;
    Vector2 direction;
    Vector2 offset;
    switch (shape.type) {
    case ParticleShapeType::Point:
        direction = Direction(Random::Range(0.0f, 360.0f));
        break;
    case ParticleShapeType::Circle: {
        direction = Direction(Random::Range(0.0f, 360.0f));
        // sqrt spreads the starts evenly over the disc's area.
        float r = shape.emitFromEdge ? shape.radius : shape.radius * std::sqrt(Random::Value());
        // The offset lies along the direction of flight, so particles leave the circle outwards
        // from its centre.
        offset = direction * r;
        break;
    }
    case ParticleShapeType::Cone: {
        // The angle is measured to each side of up, so 30 opens a cone of 60 degrees and 180
        // covers every direction.
        float angle = std::clamp(shape.angle, 0.0f, 180.0f);
        direction = Turn(up, Random::Range(-angle, angle));
        float across = shape.emitFromEdge ? (Random::Range(0, 2) == 0 ? -shape.radius : shape.radius)
                                          : Random::Range(-shape.radius, shape.radius);
        // Starts lie on a line through the origin at right angles to up, two radii long; from the
        // edge, only its two ends are used.
        offset = Vector2{-up.y, up.x} * across;
        break;
    }
    }
    p.position = origin + offset;
    p.velocity = direction * _settings.startSpeed.Pick();
    p.lifetime = _settings.startLifetime.Pick();
    p.startSize = _settings.startSize.Pick();
    p.rotation = _settings.startRotation.Pick();
    p.startColor = _settings.startColor.Pick();
    // A particle without a positive lifetime is never stored. Emit counts attempts, so its loop
    // still ends.
    if (p.lifetime > 0) _particles.push_back(p);
}

// The interval includes its start but not its end, so a burst at 0.5 fires once when one step ends
// at 0.5 and the next begins there.
void ParticleSystem::EmitBursts(double from, double to) {
    for (auto& burst : _settings.bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
}

void ParticleSystem::Simulate(float seconds) {
    float dt = seconds > 0 ? seconds : 0;  // also turns NaN into no time
    // Existing particles move before emission, so new ones are first drawn at their start position
    // with age 0.
    if (dt > 0 && !_particles.empty()) {
        for (auto& p : _particles) {
            p.age += dt;
            // Velocity changes before position: from rest with gravity 10 and a step of 0.1, a
            // particle reaches -1 and moves down 0.1 in the same step.
            p.velocity.y -= _settings.gravity * dt;
            p.position += p.velocity * dt;
        }
        _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                        [](const Particle& p) { return p.age >= p.lifetime; }),
                         _particles.end());
    }

    // The minimum keeps each cycle longer than zero; a zero-length one would use up none of the
    // step.
    const double duration = std::max(_settings.duration, 1e-4f);
    double left = dt;
    // Whole cycles of a looping effect are bounded, so a huge step cannot stall the frame.
    for (int cycles = 0; _emitting && left > 0 && cycles < 10000; ++cycles) {
        // Splits the step at the end of a cycle. With duration 1, time 0.9 and a step of 0.3, the
        // first pass covers 0.1 and a looping effect spends the other 0.2 from time 0.
        bool reachesEnd = left >= duration - _time;
        double to = reachesEnd ? duration : _time + left;
        double span = to - _time;
        EmitBursts(_time, to);
        // Holds the fraction of a particle still owed. At rate 10, a span of 0.25 adds 2.5: two
        // are emitted and 0.5 waits for the next span, also across loops.
        _rateDebt += std::max(0.0f, _settings.rateOverTime) * span;
        // The slack keeps rounding from losing the last particle of a whole count.
        if (_rateDebt >= 1 - 1e-6) {
            int n = static_cast<int>(std::floor(_rateDebt + 1e-6));
            _rateDebt -= n;
            Emit(n);
        }
        left -= span;
        _time = to;
        if (reachesEnd) {
            if (_settings.loop) _time = 0;
            else _emitting = false;
        }
    }
    // Checked after emission, so particles born in the last span keep the effect playing until
    // they expire.
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

// An empty gradient leaves the start colour as it is; otherwise the two are multiplied channel by
// channel, alpha included.
Color ParticleSystem::ColorOf(const Particle& p) const {
    if (_settings.colorOverLifetime.Empty()) return p.startColor;
    return Multiply(p.startColor, _settings.colorOverLifetime.Evaluate(p.NormalizedAge()));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (_settings.sizeOverLifetime.Empty()) return p.startSize;
    return p.startSize * _settings.sizeOverLifetime.Evaluate(p.NormalizedAge());
}

void ParticleSystem::Draw(IRenderTarget& target, const DrawContext& context) {
    if (_particles.empty()) return;
    const float pixelsPerUnit = context.PixelsPerWorldUnit();
    for (const auto& p : _particles) {
        Color color = ColorOf(p);
        color.a *= context.alpha;
        float size = SizeOf(p) * pixelsPerUnit;
        // Written as a negated test so that a NaN size is skipped too.
        if (color.a <= 0 || !(size > 0)) continue;
        Vector2 center = context.PixelOf(p.position);
        if (_settings.renderShape == ParticleRenderShape::Square) target.FillRect(PixelBox{center, {size, size}, p.rotation}, Paint{color, {}});
        else target.FillCircle(center, size / 2, color);
    }
}

// --- JSON

namespace {

// Passes the offending element along, which lets the JSON library add its path to the message when
// built with diagnostics.
[[noreturn]] void Fail(const std::string& message, const nlohmann::json& at) {
    throw nlohmann::json::other_error::create(501, message, &at);
}

// A missing key keeps the value already in out; a present one is converted and throws if its type
// does not fit.
template <typename T>
void Optional(const nlohmann::json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end()) it->get_to(out);
}

} // namespace

void from_json(const nlohmann::json& j, FloatRange& r) {
    if (j.is_number()) {
        r = FloatRange(j.get<float>());
    } else if (j.is_array() && j.size() == 2) {
        // An array of any other length matches no branch and ends in the error below.
        r = FloatRange(j[0].get<float>(), j[1].get<float>());
    } else if (j.is_object()) {
        r = FloatRange(j.at("min").get<float>(), j.at("max").get<float>());
    } else {
        Fail("a range must be a number, [min, max] or {\"min\", \"max\"}", j);
    }
}

void from_json(const nlohmann::json& j, ParticleColor& c) {
    // An array always means two colours, so a single colour cannot be written as a list of
    // channels.
    if (j.is_array()) {
        if (j.size() != 2) Fail("two-colour mode needs exactly two colours", j);
        c = ParticleColor::TwoColors(j[0].get<Color>(), j[1].get<Color>());
    } else {
        c = ParticleColor::Single(j.get<Color>());
    }
}

void from_json(const nlohmann::json& j, ParticleSettings& s) {
    if (!j.is_object()) Fail("particle settings must be an object", j);
    // Read into a fresh object and moved out only at the end: an error leaves s untouched, and
    // keys left out get default values rather than what s held before.
    ParticleSettings r;
    Optional(j, "duration", r.duration);
    Optional(j, "loop", r.loop);
    Optional(j, "playOnAwake", r.playOnAwake);
    Optional(j, "startLifetime", r.startLifetime);
    Optional(j, "startSpeed", r.startSpeed);
    Optional(j, "startSize", r.startSize);
    Optional(j, "startRotation", r.startRotation);
    Optional(j, "startColor", r.startColor);
    Optional(j, "gravity", r.gravity);
    Optional(j, "maxParticles", r.maxParticles);
    Optional(j, "rateOverTime", r.rateOverTime);
    if (auto it = j.find("bursts"); it != j.end()) {
        // A burst without a time fires at the start of the cycle, but its count is required.
        for (const auto& b : *it) r.bursts.push_back({b.value("time", 0.0f), b.at("count").get<int>()});
    }
    if (auto it = j.find("shape"); it != j.end()) {
        const auto& sh = *it;
        auto type = sh.value("type", std::string("Point"));
        if (type == "Point") r.shape.type = ParticleShapeType::Point;
        else if (type == "Circle") r.shape.type = ParticleShapeType::Circle;
        else if (type == "Cone") r.shape.type = ParticleShapeType::Cone;
        else Fail("unknown shape '" + type + "' (Point, Circle or Cone)", sh);
        Optional(sh, "radius", r.shape.radius);
        Optional(sh, "angle", r.shape.angle);
        Optional(sh, "emitFromEdge", r.shape.emitFromEdge);
    }
    Optional(j, "colorOverLifetime", r.colorOverLifetime);
    Optional(j, "sizeOverLifetime", r.sizeOverLifetime);
    if (auto it = j.find("renderShape"); it != j.end()) {
        auto shape = it->get<std::string>();
        if (shape == "Circle") r.renderShape = ParticleRenderShape::Circle;
        else if (shape == "Square") r.renderShape = ParticleRenderShape::Square;
        else Fail("unknown render shape '" + shape + "' (Circle or Square)", *it);
    }
    // A number such as 1e300 is valid JSON but too large for a float, so it is checked after
    // conversion.
    for (float v : {r.duration, r.gravity, r.rateOverTime})
        if (!std::isfinite(v)) Fail("durations, gravity and rates must be finite numbers", j);
    if (r.maxParticles < 0) Fail("maxParticles cannot be negative", j.at("maxParticles"));
    s = std::move(r);
}

} // namespace platform
