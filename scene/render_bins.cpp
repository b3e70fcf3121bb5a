/*
 * Sorts triangles into bands of rows with flat arrays. Reset, the Adds and a single Sort must
 * follow in that order, since Sort accumulates into the offsets Reset zeroed.
 */
#include "render_bins.h"

namespace pelk::detail {

void TriangleBin::Reset(int bandRows, int bandCount)
{
    rows = bandRows;
    count = bandCount;
    triangles.clear();
    reach.clear();
    entries.clear();
    bandStart.assign(std::size_t(bandCount) + 1, 0);
}

void TriangleBin::Add(const SetUpTriangle& triangle, int firstRow, int endRow)
{
    triangles.push_back(triangle);
    // endRow is exclusive, hence the - 1: with 32-row bands, rows [30, 65) give bands 0 to 2,
    // while [30, 64) stops at band 1.
    reach.push_back({firstRow / rows, (endRow - 1) / rows});
}

void TriangleBin::Sort()
{
    // Counting sort: count per band, offsets, then place in submission order.
    for (const Bands& bands : reach) {
        for (int band = bands.first; band <= bands.last; ++band) {
            // Counting one slot up makes the running sum leave each band's start in its own slot:
            // counts 2, 0, 3 become offsets 0, 2, 2, 5.
            ++bandStart[std::size_t(band) + 1];
        }
    }
    for (int band = 0; band < count; ++band) {
        bandStart[std::size_t(band) + 1] += bandStart[std::size_t(band)];
    }
    entries.resize(bandStart[std::size_t(count)]);
    std::vector<std::uint32_t>& next = scratch;
    next.assign(bandStart.begin(), bandStart.end() - 1);
    for (std::uint32_t index = 0; index < reach.size(); ++index) {
        for (int band = reach[index].first; band <= reach[index].last; ++band) {
            entries[next[std::size_t(band)]++] = index;
        }
    }
}

} // namespace pelk::detail
