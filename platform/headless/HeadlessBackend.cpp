/*
 * Stands in for a device so the game can run without a window. The constructor puts this object's
 * own members into the engine's services, so engine calls land in fakes that append to plain
 * vectors or set fields for a test to read. Time moves only through Frame, which Frames and
 * Seconds repeat, and drawing is separate: Draw renders into the recording renderer. Because the
 * engine holds raw pointers to the members, the backend must outlive their use.
 */
#include "platform/headless/HeadlessBackend.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/PngSize.h"
#include "engine/TextUtil.h"

#include <cmath>
#include <cstdio>

namespace pictavo {
namespace {
bool IsEmoji(char32_t c) { return c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF) || c == 0x200D || c == 0xFE0F; }
} // namespace

TexturePtr HeadlessRenderer::LoadTexture(const std::string& fullPath) {
    int w = 0, h = 0;
    std::string error;
    const std::optional<std::string> bytes = Files::ReadPackageFile(fullPath);
    // Only the size is taken from the PNG data, so the texture has dimensions and a path but no
    // pixels. A missing file or a bad header gives null.
    if (!bytes || !PngSize(*bytes, &w, &h, &error)) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->width = w;
    texture->height = h;
    texture->path = fullPath;
    return texture;
}

void HeadlessRenderer::DrawTexture(const Texture& texture, const Rect& dst, Color tint, const SliceBorder* slice, float sliceScale) {
    // A border for which Any() is false counts as no border, and the call is recorded with
    // sliceScale 0.
    const bool sliced = slice && slice->Any();
    calls.push_back({DrawCall::Texture, dst, tint, texture.path, sliced ? *slice : SliceBorder{}, sliced ? sliceScale : 0.f, 0, clipDepth});
}

void HeadlessRenderer::FillRect(const Rect& dst, Color color) {
    calls.push_back({DrawCall::Fill, dst, color, {}, {}, 0, 0, clipDepth});
}

float HeadlessRenderer::MeasureText(FontStyle font, float sizePx, std::string_view utf8) {
    float width = 0;
    for (char32_t c : text::ToU32(utf8)) {
        // The zero-width joiner and the variation selector add no width, though each emoji joined
        // by them is still counted separately.
        if (c == 0x200D || c == 0xFE0F) continue;
        // Bold "Ab" at 10 px measures 2 x 6 = 12; one emoji at that size measures 12 in either
        // style.
        width += sizePx * (IsEmoji(c) ? 1.2f : (font == FontStyle::Bold ? 0.6f : 0.55f));
    }
    return width;
}

float HeadlessRenderer::LineHeight(FontStyle, float sizePx) { return std::ceil(sizePx * 1.36f); }

void HeadlessRenderer::DrawText(FontStyle font, float sizePx, std::string_view utf8, Vector2 at, Color color) {
    calls.push_back({DrawCall::Text, {at.x, at.y, MeasureText(font, sizePx, utf8), LineHeight(font, sizePx)}, color,
                     std::string(utf8), {}, 0, sizePx, clipDepth});
}

void HeadlessPlatform::RequestPaste() { Engine::Get().Paste(clipboard); }

bool HeadlessPlatform::RequestTextFile() {
    if (hasFilePicker) Engine::Get().Paste(pickedFile);
    return hasFilePicker;
}

bool HeadlessPlatform::OfferTextFile(const std::string& name, const std::string& text) {
    if (offersFiles) offeredFiles.emplace_back(name, text);
    return offersFiles;
}

bool HeadlessPlatform::CaptureScreenshot(const std::string& path) {
    screenshots.push_back(path);
    return true;
}

std::shared_ptr<AudioClip> HeadlessAudio::LoadClip(const std::string& fullPath, const std::string& name) {
    if (!Files::Exists(fullPath)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    return clip;
}

void HeadlessAudio::Play(int source, const AudioClip& clip, bool loop) { played.push_back({source, clip.name, loop, false}); }
void HeadlessAudio::PlayOneShot(int source, const AudioClip& clip) { played.push_back({source, clip.name, false, true}); }
void HeadlessAudio::SetMute(int source, bool mute) { mutes.emplace_back(source, mute); }

bool HeadlessAudio::IsMuted(int source) const {
    // Searched from the newest entry, so the latest SetMute for a source wins; a source with no
    // entry is unmuted.
    for (auto it = mutes.rbegin(); it != mutes.rend(); ++it)
        if (it->first == source) return it->second;
    return false;
}

std::vector<std::string> HeadlessAudio::OneShots() const {
    std::vector<std::string> names;
    for (const auto& p : played)
        if (p.oneShot) names.push_back(p.clip);
    return names;
}

int HeadlessAudio::CountOf(const std::string& clip) const {
    int n = 0;
    for (const auto& p : played)
        if (p.oneShot && p.clip == clip) ++n;
    return n;
}

HeadlessBackend::HeadlessBackend() { Install(); }

HeadlessBackend::~HeadlessBackend() {
    auto& s = Engine::Get().services();
    // Cleared only while this backend is still the installed one, so destroying an older backend
    // leaves its successor's services in place.
    if (s.renderer == &renderer) s = Services{};
}

void HeadlessBackend::Install() {
    auto& s = Engine::Get().services();
    s.platform = &platform;
    s.audio = &audio;
    s.vibration = &vibration;
    s.renderer = &renderer;
    s.phone = PhoneServices{&ads, &alert, &notifications, &share, &rating};
    Engine::Get().SetScreenSize(platform.screen);
}

void HeadlessBackend::SetScreen(Vector2 pixels) {
    // The platform, the renderer and the engine each hold the size, so all three change together.
    platform.screen = pixels;
    renderer.size = pixels;
    Engine::Get().SetScreenSize(pixels);
}

void HeadlessBackend::Frame(float dt) { Engine::Get().Tick(dt); }

void HeadlessBackend::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

void HeadlessBackend::Seconds(float seconds, float dt) {
    // The small subtraction absorbs rounding in the division: 0.5 s at 1/60 s gives 30 frames even
    // if the quotient lands just above 30. A real remainder still adds a frame.
    const int frames = int(std::ceil(seconds / dt - 1e-4));
    Frames(frames, dt);
}

void HeadlessBackend::Draw() {
    // Emptied first so that calls and clips describe one frame only. clipDepth carries over, which
    // relies on pushes and pops being balanced.
    renderer.calls.clear();
    renderer.clips.clear();
    Engine::Get().Render(renderer);
}

} // namespace pictavo
