#pragma once

#include "render_triangle.h"

#include <cstdint>
#include <vector>

namespace pelk::detail {

// The triangles set up from one run of faces, in submission order, and for
// each band of rows of the target the ones that reach it, still in that
// order. One thread fills a bin; once sorted, any number read it.
class TriangleBin {
public:
    // Empties the bin (keeping its memory) for a target cut into bands of
    // bandRows rows.
    void Reset(int bandRows, int bandCount);
    // The triangle covers rows [firstRow, endRow) of the target.
    void Add(const SetUpTriangle& triangle, int firstRow, int endRow);
    // Makes the lists of the bands; after the last Add.
    void Sort();

    // Indices of the triangles that reach the band, in order.
    const std::uint32_t* BandBegin(int band) const { return entries.data() + bandStart[std::size_t(band)]; }
    const std::uint32_t* BandEnd(int band) const { return entries.data() + bandStart[std::size_t(band) + 1]; }
    const SetUpTriangle& Triangle(std::uint32_t index) const { return triangles[index]; }

private:
    struct Bands {
        int first;
        int last;
    };
    int rows = 1;
    int count = 0;
    std::vector<SetUpTriangle> triangles;
    std::vector<Bands> reach;
    std::vector<std::uint32_t> bandStart; // count + 1 offsets into entries
    std::vector<std::uint32_t> entries;
    std::vector<std::uint32_t> scratch;
};

} // namespace pelk::detail
