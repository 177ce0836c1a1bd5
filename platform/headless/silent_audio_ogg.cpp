/*
 * Finds the length of an Ogg Vorbis stream without decoding it. The sample rate comes from the
 * identification header on the first page, and the total sample count from the last usable page of
 * the same stream, found by searching backwards through the end of the file. Dividing the two
 * gives seconds. At most two blocks are read, so the cost does not grow with the length of the
 * music.
 */
#include "platform/headless/silent_audio_ogg.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kPageHeader = 27;  // up to and including the segment count
// The largest page there can be: header, 255 lacing values, 255 segments of 255 bytes.
constexpr std::size_t kMaxPage = kPageHeader + 255 + 255 * 255;
// In Ogg, a position with all bits set marks a page on which no packet ends, so it carries no
// usable sample count.
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

// Built byte by byte, so the result does not depend on the machine's byte order. The top byte is
// widened to unsigned first, because shifting it as an int could run into the sign bit.
std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t Le64(const unsigned char* p) {
  return Le32(p) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}

struct Page {
  std::uint64_t granule = kNoGranule;
  std::uint32_t serial = 0;
  std::size_t bodyOffset = 0;  // from the start of the page
  std::size_t bodySize = 0;
};

// The page header at bytes [at, end), when one starts there and fits.
std::optional<Page> PageAt(const std::vector<unsigned char>& bytes, std::size_t at) {
  if (at + kPageHeader > bytes.size()) return std::nullopt;
  const unsigned char* p = bytes.data() + at;
  if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return std::nullopt;
  const std::size_t segments = p[26];
  // The size is checked in stages, header, then segment table, then body, so that no byte is read
  // before it is known to be there.
  if (at + kPageHeader + segments > bytes.size()) return std::nullopt;
  Page page;
  page.granule = Le64(p + 6);
  page.serial = Le32(p + 14);
  page.bodyOffset = kPageHeader + segments;
  // The body size is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
  for (std::size_t i = 0; i < segments; ++i) page.bodySize += p[kPageHeader + i];
  if (at + page.bodyOffset + page.bodySize > bytes.size()) return std::nullopt;
  return page;
}

std::vector<unsigned char> Read(std::istream& in, std::streamoff from, std::size_t count) {
  std::vector<unsigned char> bytes(count);
  // An earlier read that hit the end leaves the stream in a failed state, in which seeking would
  // not work.
  in.clear();
  in.seekg(from);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  // Shrinks the buffer to what was really read, so a short read never passes off zero filler as
  // file content.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

}  // namespace

std::optional<double> OggVorbisSeconds(std::istream& in, std::string& error) {
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // A failed tellg gives -1, so this also catches streams that cannot seek.
  if (size <= 0) {
    error = "empty or unreadable file";
    return std::nullopt;
  }
  // The first page holds exactly the identification header.
  const auto head = Read(in, 0, std::min<std::size_t>(static_cast<std::size_t>(size), kMaxPage));
  auto first = PageAt(head, 0);
  const unsigned char* id = first ? head.data() + first->bodyOffset : nullptr;
  // The order matters: id is null without a first page, and the size test comes before its bytes
  // are read. The 30 bytes required also cover the rate read at offset 12.
  if (!first || first->bodySize < 30 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) {
    error = "not an Ogg Vorbis file";
    return std::nullopt;
  }
  const std::uint32_t rate = Le32(id + 12);
  if (rate == 0) {
    error = "Ogg Vorbis file with a sample rate of 0";
    return std::nullopt;
  }
  // The last complete page of the stream that ends a packet carries the total sample count.
  const std::size_t tailSize = std::min<std::size_t>(static_cast<std::size_t>(size), 2 * kMaxPage);
  const auto tail = Read(in, size - static_cast<std::streamoff>(tailSize), tailSize);
  // Going backwards makes the first match the last page. The decrement inside the test lets the
  // unsigned index reach 0 without wrapping.
  for (std::size_t at = tail.size(); at-- > 0;) {
    auto page = PageAt(tail, at);
    // The serial number rules out pages of other streams in the same file. A position of 88,200 at
    // 44,100 Hz gives 2 seconds.
    if (page && page->serial == first->serial && page->granule != kNoGranule)
      return static_cast<double>(page->granule) / rate;
  }
  error = "no page with a sample position near the end of the Ogg file";
  return std::nullopt;
}

std::optional<double> OggVorbisFileSeconds(const std::filesystem::path& file, std::string& error) {
  // Binary mode keeps byte offsets exact on platforms that translate line endings in text mode.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return std::nullopt;
  }
  return OggVorbisSeconds(in, error);
}

}  // namespace platform
