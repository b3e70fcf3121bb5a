#pragma once

#include "buffer.h"
#include "jpeg_layout.h"

#include <utility>
#include <vector>

namespace pelk::detail {

// Walks every scan's Huffman-coded data, code by code, without decoding
// the image: CutShort when a scan or restart interval runs out of data
// before its last block (a decoder would read zeros for the rest), Damaged
// for a code no table holds or a table the scan cannot use, Decoded
// otherwise. For a decoder that reads missing data as zeros and says
// nothing, so that it can tell what the reference decoder tells.
//
// extra gets the bytes of entropy-coded data past what a scan or restart
// interval needs, which the reference decoder skips (with a warning).
using JpegExtraData = std::vector<std::pair<const unsigned char*, const unsigned char*>>;
ImageStatus CheckJpegScanData(const JpegLayout& layout, JpegExtraData& extra);

} // namespace pelk::detail
