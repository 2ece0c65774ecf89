#pragma once
// The nine pieces of a picture drawn with nine-slice borders, worked out once for every renderer so
// a panel has the same corners on the desktop and in the browser.

#include "engine/Math.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace pictavo {

// Calls `draw(src, dst)` for each non-empty piece of a `tw` × `th` picture drawn into `out` (whole
// pixels): `src` in texture pixels, `dst` on screen, both whole. Corners keep their size (border ×
// scale), edges stretch one way, the centre both; a place smaller than its borders shrinks the
// borders in proportion.
template <typename Draw>
void ForEachSlicePiece(float tw, float th, const Rect& out, const SliceBorder& slice, float scale, Draw&& draw) {
    const float sl = std::clamp(std::round(slice.left), 0.f, tw), sr = std::clamp(std::round(slice.right), 0.f, tw - sl);
    const float st = std::clamp(std::round(slice.top), 0.f, th), sb = std::clamp(std::round(slice.bottom), 0.f, th - st);
    float dl = sl * scale, dr = sr * scale, dt = st * scale, db = sb * scale;
    if (dl + dr > out.width && dl + dr > 0) { const float k = out.width / (dl + dr); dl *= k; dr *= k; }
    if (dt + db > out.height && dt + db > 0) { const float k = out.height / (dt + db); dt *= k; db *= k; }
    const float xs[4] = {out.x, out.x + std::round(dl), out.x + out.width - std::round(dr), out.x + out.width};
    const float ys[4] = {out.y, out.y + std::round(dt), out.y + out.height - std::round(db), out.y + out.height};
    const float us[4] = {0, sl, tw - sr, tw};
    const float vs[4] = {0, st, th - sb, th};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect src{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            const Rect dst{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (src.width > 0 && src.height > 0 && dst.width > 0 && dst.height > 0) draw(src, dst);
        }
}

} // namespace pictavo
