#pragma once
// A PNG's picture data (one zlib stream of filtered rows) compressed in blocks of rows on
// several threads. Each block is raw deflate at the fastest level ending on a byte boundary
// (a sync flush), so the blocks joined in order are one valid stream; their checksums are
// combined. A block does not look back into the block before it, which costs a few
// kilobytes against a single stream.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Writes row `y`'s filtered bytes (filter type first) into `out`, which holds `rowBytes`.
using PngRowFilter = std::function<void(int y, std::uint8_t* out)>;

struct PngRowBlocks {
  // The zlib header, the blocks' deflate data in order, then the Adler-32 trailer: each
  // part becomes one IDAT chunk. Empty when zlib failed.
  std::vector<std::vector<std::uint8_t>> parts;
};

// `threads` at most (at least one); fewer for a small picture.
PngRowBlocks CompressRows(int rows, std::size_t rowBytes, const PngRowFilter& filter, int threads);

}  // namespace platform
