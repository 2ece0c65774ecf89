#include "engine/ui/ParticleBurst.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Motion.h"
#include "engine/Time.h"

#include <cmath>
#include <numbers>

namespace pictavo {

ParticleBurst::Particle ParticleBurst::Spawn() const {
    Particle p;
    const float angle = Random::Range(angleMin, angleMax) * std::numbers::pi_v<float> / 180.f;
    const float speed = Random::Range(speedMin, speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size = {Random::Range(sizeMin.x, sizeMax.x), Random::Range(sizeMin.y, sizeMax.y)};
    p.color = colors.empty() ? Color::White() : colors[size_t(Random::Range(0, int(colors.size())))];
    p.life = lifetime * Random::Range(0.8f, 1.f);
    return p;
}

void ParticleBurst::Play() {
    if (Motion::Reduced()) return; // the screen says it without confetti
    if (count <= 0 || !(lifetime > 0)) {
        Log::Warning("ParticleBurst on '" + gameObject()->Path() + "': count and lifetime must be positive; no burst");
        return;
    }
    const int room = kMaxParticles - int(particles_.size());
    if (count > room) Log::Warning("ParticleBurst on '" + gameObject()->Path() + "': at most " + std::to_string(kMaxParticles) + " pieces at once");
    for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(Spawn());
}

void ParticleBurst::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0 || particles_.empty()) return;
    const float keep = std::max(0.f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = Vector2{p.velocity.x, p.velocity.y + gravity * dt} * keep;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

float ParticleBurst::Fade(const Particle& p) const {
    const float start = p.life * std::clamp(fadeFrom, 0.f, 1.f);
    if (p.age <= start) return 1;
    return std::clamp(1 - (p.age - start) / std::max(1e-4f, p.life - start), 0.f, 1.f);
}

void ParticleBurst::Draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    const VisualTransform visual = transform().Visual();
    const Vector2 origin = transform().rect().center();
    for (const Particle& p : particles_) {
        const Color c = p.color * Color{1, 1, 1, Fade(p) * ctx.alpha};
        if (c.a <= 0.001f) continue;
        const Vector2 centre = origin + p.position;
        const Rect piece{centre.x - p.size.x / 2, centre.y - p.size.y / 2, p.size.x, p.size.y};
        const Rect px = ctx.ToPixels(visual.Apply(piece));
        if (sprite) ctx.renderer.DrawTexture(*sprite, px, c);
        else ctx.renderer.FillRect(px, c);
    }
}

} // namespace pictavo
