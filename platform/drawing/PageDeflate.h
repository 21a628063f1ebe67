// A deflate stream made for the rows of a page picture, where a general
// compressor spends most of its time: a page is mostly paper, so nearly
// every byte repeats the row above it or the pixel before it, and the rest
// is the few edges of the text. The stream holds only those two kinds of
// copy and literal bytes, under the format's fixed codes: no search, no
// tables to build, a few comparisons a pixel. It is larger than a general
// compressor's (about 1.7 times on coloured text) and many times faster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zendrel {

// AData's ASize bytes as a zlib stream (header, deflate data, Adler-32) in
// AOut, whose storage is reused. The bytes are rows of AStride bytes each
// whose pixels take APixelBytes bytes (1 to 4), as PNG rows are after their
// filter byte; any bytes compress correctly, the rows only decide which
// copies are looked for. A stride beyond the format's 32 KB window takes
// no copies from the row above.
void DeflatePageRows(const uint8_t* AData, size_t ASize, size_t AStride, size_t APixelBytes,
                     std::vector<uint8_t>& AOut);

} // namespace zendrel
