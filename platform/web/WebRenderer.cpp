#include "platform/web/WebRenderer.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/NineSlice.h"
#include "engine/Resources.h"
#include "platform/web/Browser.h"

#include <algorithm>
#include <cmath>

namespace pictavo {
namespace {
class WebTexture : public Texture {
public:
    explicit WebTexture(int id) : id(id) {}
    ~WebTexture() override { pv_texture_free(id); }
    const int id;
};

int Rgb(Color c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Whole pixels, as the desktop renderer draws.
Rect Snap(const Rect& r) {
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.width) - x0, std::round(r.y + r.height) - y0};
}

constexpr int kMaxTextPx = 512;
float PixelSize(float sizePx) { return sizePx > 0 ? float(std::clamp(int(std::lround(sizePx)), 1, kMaxTextPx)) : 0.f; }
} // namespace

TexturePtr WebRenderer::LoadTexture(const std::string& fullPath) {
    int w = 0, h = 0;
    const int id = pv_texture_load(fullPath.c_str(), &w, &h);
    if (id == 0) return nullptr;
    if (id < 0) {
        Log::Warning("Not a picture: " + fullPath);
        return nullptr;
    }
    auto texture = std::make_shared<WebTexture>(id);
    texture->width = w;
    texture->height = h;
    texture->path = fullPath;
    return texture;
}

void WebRenderer::DrawTexture(const Texture& texture, const Rect& dst, Color tint, const SliceBorder* slice, float sliceScale) {
    const auto* t = dynamic_cast<const WebTexture*>(&texture);
    if (!t || tint.a <= 0) return;
    const Rect out = Snap(dst);
    if (out.width <= 0 || out.height <= 0) return;
    const int rgb = Rgb(tint);
    if (!slice || !slice->Any()) {
        pv_draw_texture(t->id, 0, 0, float(t->width), float(t->height), out.x, out.y, out.width, out.height, rgb, tint.a);
        return;
    }
    ForEachSlicePiece(float(t->width), float(t->height), out, *slice, sliceScale, [&](const Rect& src, const Rect& d) {
        pv_draw_texture(t->id, src.x, src.y, src.width, src.height, d.x, d.y, d.width, d.height, rgb, tint.a);
    });
}

void WebRenderer::FillRect(const Rect& dst, Color color) {
    if (color.a <= 0) return;
    const Rect r = Snap(dst);
    if (r.width > 0 && r.height > 0) pv_fill_rect(r.x, r.y, r.width, r.height, Rgb(color), color.a);
}

WebRenderer::Line& WebRenderer::LineOf(std::string_view utf8) {
    if (auto it = lines_.find(utf8); it != lines_.end()) return it->second;
    if (lines_.size() >= kMaxLines) {
        lines_.clear();
        pv_texts_forget();
    }
    const auto it = lines_.emplace(std::string(utf8), Line{int(lines_.size()), false, true}).first;
    pv_text_name(it->second.id, it->first.c_str());
    return it->second;
}

float WebRenderer::MeasureText(FontStyle font, float sizePx, std::string_view utf8) {
    const float px = PixelSize(sizePx);
    if (px == 0 || utf8.empty()) return 0;
    // Whole pixels rounded down: SDL_ttf's widths on the desktop (its advances are whole 26.6 pixels)
    // come out so for 86 of 100 labels measured, and at most a pixel off for the rest.
    return std::floor(pv_measure_text(font == FontStyle::Bold, px, LineOf(utf8).id));
}

float WebRenderer::LineHeight(FontStyle font, float sizePx) {
    const float px = PixelSize(sizePx);
    return px == 0 ? 0 : pv_line_height(font == FontStyle::Bold, px);
}

const EmojiAtlas& WebRenderer::EmojiIndex() {
    if (!emojiIndexRead_) {
        emojiIndexRead_ = true;
        emoji_.Load(Files::Combine(Resources::AssetsPath(), "emoji/atlas.json"));
    }
    return emoji_;
}

// The sheet is a large picture (2048 x 896): decoding it for a screen without emoji would hold up
// that screen's first complete frame.
const Texture* WebRenderer::EmojiSheet() {
    if (!emojiSheetAsked_) {
        emojiSheetAsked_ = true;
        emojiSheet_ = LoadTexture(Files::Combine(Resources::AssetsPath(), "emoji/atlas.png"));
    }
    const auto* sheet = dynamic_cast<const WebTexture*>(emojiSheet_.get());
    return sheet && pv_texture_ready(sheet->id) ? sheet : nullptr;
}

void WebRenderer::DrawText(FontStyle font, float sizePx, std::string_view utf8, Vector2 at, Color color) {
    const float px = PixelSize(sizePx);
    if (px == 0 || utf8.empty() || color.a <= 0) return;
    const bool bold = font == FontStyle::Bold;
    const float top = std::round(at.y), baseline = top + pv_ascent(bold, px);
    float x = std::round(at.x);
    // Emoji the sheet has are drawn from it, the rest of the line (and every emoji while the sheet
    // is still decoding) by the browser's fonts.
    Line& line = LineOf(utf8);
    if (!line.cut) {
        const auto pieces = EmojiIndex().Pieces(utf8);
        line.cut = true;
        line.plain = pieces.empty() || (pieces.size() == 1 && !pieces[0].cell);
    }
    const Texture* sheet = line.plain ? nullptr : EmojiSheet();
    if (!sheet) {
        pv_draw_text(bold, px, line.id, x, baseline, Rgb(color), color.a);
        return;
    }
    // (A line with emoji in it is cut again each time: few labels have any.)
    for (const auto& piece : emoji_.Pieces(utf8)) {
        const int run = LineOf(piece.text).id;
        const float advance = pv_measure_text(bold, px, run);
        if (piece.cell) {
            const Rect r = EmojiAtlas::Place(x, top, advance, pv_line_height(bold, px));
            const float s = float(piece.cell->size);
            // The text colour is not applied to a picture, but its alpha is.
            pv_draw_texture(static_cast<const WebTexture*>(sheet)->id, float(piece.cell->x), float(piece.cell->y), s, s,
                            r.x, r.y, r.width, r.height, 0xFFFFFF, color.a);
        } else {
            pv_draw_text(bold, px, run, x, baseline, Rgb(color), color.a);
        }
        x += advance;
    }
}

void WebRenderer::PushClip(const Rect& clip) {
    const Rect r = Snap(clip);
    clips_.push_back(r);
    pv_push_clip(r.x, r.y, std::max(0.f, r.width), std::max(0.f, r.height)); // the canvas intersects
}

void WebRenderer::PopClip() {
    if (clips_.empty()) {
        Log::Warning("PopClip without a matching PushClip was ignored");
        return;
    }
    clips_.pop_back();
    pv_pop_clip();
}

Vector2 WebRenderer::OutputSize() const { return {float(pv_canvas_width()), float(pv_canvas_height())}; }

void WebRenderer::BeginFrame(Color top, Color bottom) {
    for (; !clips_.empty(); clips_.pop_back()) pv_pop_clip();
    pv_begin_frame(Rgb(top), Rgb(bottom));
}

void WebRenderer::EndFrame() {
    for (; !clips_.empty(); clips_.pop_back()) pv_pop_clip();
    pv_end_frame();
}

void WebRenderer::DropFrame() {
    for (; !clips_.empty(); clips_.pop_back()) pv_pop_clip();
    pv_drop_frame();
}

void WebRenderer::RepaintAll() { pv_repaint_all(); }

int WebRenderer::PendingPictures() const { return pv_textures_pending(); }

bool WebRenderer::SavePng(const std::string& path) { return pv_save_png(path.c_str()) != 0; }

} // namespace pictavo
