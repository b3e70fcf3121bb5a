#pragma once

#include "../drawing/buffer.h"
#include "jpeg_layout.h"

#include <utility>
#include <vector>

namespace pelk::detail {

// Walks every scan's Huffman-coded data, code by code, without decoding
// the image: CutShort when a scan or restart interval runs out of data
// before its last block (a decoder would read zeros for the rest), or
// when a restart marker out of turn leaves the reference decoder an
// interval without data, Damaged
// for a code no table holds, a table the scan cannot use or a refinement's
// new coefficient past its band, Decoded
// otherwise. For a decoder that reads missing data as zeros and says
// nothing, so that it can tell what the reference decoder tells.
//
// extra gets the bytes of entropy-coded data past what a scan or restart
// interval needs, which the reference decoder skips (with a warning), the
// restart markers behind their turn with the data after them, which it
// drops, and the fill bytes before a scan's next marker but the last.
using JpegExtraData = std::vector<std::pair<const unsigned char*, const unsigned char*>>;
ImageStatus CheckJpegScanData(const JpegLayout& layout, JpegExtraData& extra);

} // namespace pelk::detail
