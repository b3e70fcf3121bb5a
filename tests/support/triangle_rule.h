#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// The fill rule written plainly, pixel by pixel, for the tests: vertices on the
// 1/16-pixel grid (nearest, halfway up), pixel centres at +0.5, a centre on an
// edge covered for top and left edges only, y down.
struct TriangleRule {
    float x[3];
    float y[3];

    static std::int64_t Snap(float v) { return static_cast<std::int64_t>(std::floor(double(v) * 16.0 + 0.5)); }

    bool Covers(int px, int py) const
    {
        std::int64_t sx[3], sy[3];
        for (int i = 0; i < 3; ++i) {
            sx[i] = Snap(x[i]);
            sy[i] = Snap(y[i]);
        }
        const std::int64_t cx = 16 * std::int64_t(px) + 8, cy = 16 * std::int64_t(py) + 8;
        const std::int64_t area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sy[1] - sy[0]) * (sx[2] - sx[0]);
        if (area == 0) {
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            const int a = i, b = (i + 1) % 3;
            // Oriented so that the inside is positive.
            std::int64_t dx = sx[b] - sx[a], dy = sy[b] - sy[a];
            std::int64_t e = dx * (cy - sy[a]) - dy * (cx - sx[a]);
            if (area < 0) {
                dx = -dx;
                dy = -dy;
                e = -e;
            }
            const bool topOrLeft = dy < 0 || (dy == 0 && dx > 0);
            if (e < 0 || (e == 0 && !topOrLeft)) {
                return false;
            }
        }
        return true;
    }

    // Row-major W x H mask of covered pixels.
    std::vector<bool> Mask(int W, int H) const
    {
        std::vector<bool> mask(std::size_t(W) * H);
        for (int py = 0; py < H; ++py) {
            for (int px = 0; px < W; ++px) {
                mask[std::size_t(py) * W + px] = Covers(px, py);
            }
        }
        return mask;
    }
};
