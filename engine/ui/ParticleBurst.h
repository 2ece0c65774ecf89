#pragma once
// A small confetti burst from the centre of its object: pieces fly out at random speeds within an
// angle range, fall under gravity, slow in the air, and fade out near the end of their life. Pieces
// are drawn as filled rectangles in colours from the list, or as the tinted sprite when set; they
// do not spin. Runs on game time; reports IsAnimating while any piece is alive.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

#include <vector>

namespace pictavo {

class ParticleBurst : public Component {
public:
    struct Particle {
        Vector2 position; // canvas units from the object's centre
        Vector2 velocity; // canvas units per second
        Vector2 size;
        Color color;
        float age = 0, life = 1;
    };

    int count = 40;
    float speedMin = 350, speedMax = 800;   // canvas units per second
    float angleMin = 20, angleMax = 160;    // degrees: 0 to the right, 90 straight up
    float gravity = -1500;                  // canvas units per second², along y
    float drag = 1.2f;                      // share of the speed lost per second in the air
    float lifetime = 1.2f;                  // seconds; each piece lives 80–100 % of it
    float fadeFrom = 0.6f;                  // share of its life after which a piece fades out
    Vector2 sizeMin{10, 6}, sizeMax{18, 12};
    std::vector<Color> colors{Color::FromBytes(0xFF, 0xC8, 0x3D), Color::FromBytes(0x3D, 0xDC, 0x84), Color::White()};
    TexturePtr sprite;

    void Play(); // adds a fresh burst (bursts overlap)
    void Clear() { particles_.clear(); }
    const std::vector<Particle>& particles() const { return particles_; }
    bool IsAnimating() const override { return !particles_.empty(); }
    void Update() override;
    void Draw(DrawContext& ctx) override;

    static constexpr int kMaxParticles = 1000;

private:
    Particle Spawn() const;
    float Fade(const Particle& p) const;
    std::vector<Particle> particles_;
};

} // namespace pictavo
