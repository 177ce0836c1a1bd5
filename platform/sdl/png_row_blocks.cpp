/*
 * Turns picture rows into one zlib stream by splitting them among threads. CompressRows chooses
 * the blocks, CompressBlock filters, checksums and deflates the rows of one block into its own
 * buffers, and the results are joined in row order between a header and a combined checksum. The
 * row filter is called from several threads at once, so it must allow that.
 */
#include "platform/sdl/png_row_blocks.h"

#include <zlib.h>

#include <algorithm>
#include <thread>

namespace platform {
namespace {

// Rows below this many bytes in all are not worth a thread.
constexpr std::size_t kMinBlockBytes = 256 * 1024;

// Covers the rows from first up to but not including end. The flag starts false, so an early
// return in CompressBlock counts as failure; 1 is the Adler-32 of no data.
struct Block {
  int first = 0, end = 0;
  std::vector<std::uint8_t> out;
  uLong adler = 1;
  uLong length = 0;
  bool ok = false;
};

void CompressBlock(Block& block, std::size_t rowBytes, const PngRowFilter& filter, bool last) {
  const std::size_t size = rowBytes * static_cast<std::size_t>(block.end - block.first);
  std::vector<std::uint8_t> filtered(size);
  for (int y = block.first; y < block.end; ++y)
    filter(y, filtered.data() + rowBytes * static_cast<std::size_t>(y - block.first));
  block.adler = adler32(1, filtered.data(), static_cast<uInt>(size));
  block.length = static_cast<uLong>(size);
  z_stream z{};
  // Raw deflate: the zlib header and trailer are written once for the whole stream.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  // The extra bytes leave room for the marker that a sync flush appends.
  block.out.resize(deflateBound(&z, static_cast<uLong>(size)) + 16);
  z.next_in = filtered.data();
  z.avail_in = static_cast<uInt>(size);
  z.next_out = block.out.data();
  z.avail_out = static_cast<uInt>(block.out.size());
  const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  // Only the last block ends the deflate stream. The others stay open, so for them success means
  // no error and all input consumed.
  block.ok = last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
  block.out.resize(block.out.size() - z.avail_out);
  deflateEnd(&z);
}

}  // namespace

PngRowBlocks CompressRows(int rows, std::size_t rowBytes, const PngRowFilter& filter, int threads) {
  rows = std::max(rows, 0);
  const std::size_t total = rowBytes * static_cast<std::size_t>(rows);
  const int byBytes = static_cast<int>(std::max<std::size_t>(1, total / kMinBlockBytes));
  // 1000 rows of 4000 bytes make 15 blocks by size, which 8 threads cut to 8. There is one block
  // even for no rows, so the stream is still properly ended.
  const int count = std::max(1, std::min({threads, byBytes, std::max(rows, 1)}));
  std::vector<Block> blocks(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Neighbouring blocks share a boundary, so no row is lost or repeated: 10 rows in 3 blocks
    // split as 0-3, 3-6 and 6-10.
    blocks[static_cast<std::size_t>(i)].first = rows * i / count;
    blocks[static_cast<std::size_t>(i)].end = rows * (i + 1) / count;
  }
  {
    // Leaving this scope joins the workers, so the blocks are complete before they are read below.
    std::vector<std::jthread> workers;
    for (int i = 1; i < count; ++i)
      workers.emplace_back([&, i] {
        CompressBlock(blocks[static_cast<std::size_t>(i)], rowBytes, filter, i == count - 1);
      });
    CompressBlock(blocks[0], rowBytes, filter, count == 1);
  }
  PngRowBlocks result;
  uLong adler = 1;
  for (const Block& block : blocks) {
    if (!block.ok) return {};
    // Order matters here: each checksum is appended to that of the rows before it, using the
    // block's uncompressed length.
    adler = adler32_combine(adler, block.adler, static_cast<z_off_t>(block.length));
  }
  result.parts.push_back({0x78, 0x01});  // deflate, 32K window, fastest level
  for (Block& block : blocks) result.parts.push_back(std::move(block.out));
  result.parts.push_back({static_cast<std::uint8_t>(adler >> 24),
                          static_cast<std::uint8_t>(adler >> 16),
                          static_cast<std::uint8_t>(adler >> 8), static_cast<std::uint8_t>(adler)});
  return result;
}

}  // namespace platform
