#pragma once
// What the engine asks of a drawing backend. Rectangles here are in output pixels, y down.
#include "engine/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace pictavo {

class Texture {
public:
    virtual ~Texture() = default;
    int width = 0;
    int height = 0;
    std::string path;
};
using TexturePtr = std::shared_ptr<Texture>;

enum class FontStyle { Regular, Bold };

// The game's background behind every screen: a vertical gradient each backend clears a frame with.
inline constexpr Color kScreenBackgroundTop = Color::FromBytes(0x2D, 0x1B, 0x69);
inline constexpr Color kScreenBackgroundBottom = Color::FromBytes(0x5B, 0x3F, 0xD1);

// Nine-slice borders in texture pixels (left, bottom, right, top); drawn at `scale` output pixels
// per texture pixel so a panel keeps its corner radius whatever its size.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Loads a picture file; nothing when it is missing or not a picture. Callers cache (Resources).
    virtual TexturePtr LoadTexture(const std::string& fullPath) = 0;
    virtual void DrawTexture(const Texture& texture, const Rect& dst, Color tint,
                             const SliceBorder* slice = nullptr, float sliceScale = 1) = 0;
    virtual void FillRect(const Rect& dst, Color color) = 0;
    // Text: width of one line, the line height, and drawing one line with its top-left corner at `at`.
    virtual float MeasureText(FontStyle font, float sizePx, std::string_view utf8) = 0;
    virtual float LineHeight(FontStyle font, float sizePx) = 0;
    virtual void DrawText(FontStyle font, float sizePx, std::string_view utf8, Vector2 at, Color color) = 0;
    virtual void PushClip(const Rect& clip) = 0;
    virtual void PopClip() = 0;
    virtual Vector2 OutputSize() const = 0;
};

} // namespace pictavo
