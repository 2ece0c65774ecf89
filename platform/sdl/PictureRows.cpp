#include "platform/sdl/PictureRows.h"

namespace pictavo {

std::vector<RowRun> FindRowRuns(const SDL_Surface* surface) {
    std::vector<RowRun> rows;
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->format->BytesPerPixel != 4) return rows;
    rows.reserve(size_t(surface->h));
    const int w = surface->w, mid = w / 2;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        const Uint32 pixel = row[mid];
        int first = mid, end = mid + 1;
        while (first > 0 && row[first - 1] == pixel) --first;
        while (end < w && row[end] == pixel) ++end;
        RowRun run{first, end, {}};
        SDL_GetRGBA(pixel, surface->format, &run.colour.r, &run.colour.g, &run.colour.b, &run.colour.a);
        rows.push_back(run);
    }
    return rows;
}

bool EveryRowOneColour(const std::vector<RowRun>& rows, int width) {
    if (rows.empty()) return false;
    for (const RowRun& r : rows)
        if (r.first > 0 || r.end < width) return false;
    return true;
}

std::optional<SDL_Color> OneColour(const std::vector<RowRun>& rows, int x0, int x1, int y0, int y1) {
    if (x0 >= x1 || y0 >= y1 || y0 < 0 || size_t(y1) > rows.size()) return std::nullopt;
    const SDL_Color c = rows[size_t(y0)].colour;
    for (int y = y0; y < y1; ++y) {
        const RowRun& r = rows[size_t(y)];
        if (r.first > x0 || r.end < x1 || r.colour.r != c.r || r.colour.g != c.g || r.colour.b != c.b || r.colour.a != c.a)
            return std::nullopt;
    }
    return c;
}

} // namespace pictavo
