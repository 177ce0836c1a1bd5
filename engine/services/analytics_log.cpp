/*
 * Finds events by position in a log that holds one JSON event per line, parsing only the parts it
 * needs. LastSequence reads growing pieces of the end; OffsetAfter narrows a byte range by binary
 * search, and ReadAfter and DropUpTo both start from the offset it gives. Each call opens the file
 * afresh and keeps nothing between calls. The search holds only while sequence numbers rise
 * through the file, and binary mode keeps byte counts equal to file offsets.
 */
#include "engine/services/analytics_log.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/json_reading.h"
#include "engine/scene/field_codec.h"

namespace engine::analytics_log {
namespace {

constexpr std::uintmax_t kTailBlock = 64 * 1024;
// Below this span the search reads lines one after another.
constexpr std::uintmax_t kScanSpan = 16 * 1024;

std::optional<AnalyticsEvent> Parse(const std::string& line, std::string* why = nullptr) {
  if (line.empty()) return std::nullopt;
  JsonFault fault;
  std::optional<Json> j = ReadJsonText<Json>(line, &fault);
  if (!j) {
    if (why) *why = "not JSON (column " + std::to_string(fault.column) + ": " + fault.what + ")";
    return std::nullopt;
  }
  return AnalyticsEventFromJson(*j, why);
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  return ec ? 0 : size;
}

// 1-based number of the line that starts at `offset`.
std::uintmax_t LineNumberAt(const std::filesystem::path& file, std::uintmax_t offset) {
  // Counts the newlines before offset, one block at a time: a line that starts after two newlines
  // is number 3. A read that yields nothing ends the loop, even when the file is shorter than
  // offset.
  std::ifstream in(file, std::ios::binary);
  std::string block(kTailBlock, '\0');
  std::uintmax_t number = 1;
  for (std::uintmax_t read = 0; read < offset && in;) {
    auto want = static_cast<std::streamsize>(std::min<std::uintmax_t>(kTailBlock, offset - read));
    in.read(block.data(), want);
    auto got = in.gcount();
    number += static_cast<std::uintmax_t>(std::count(block.data(), block.data() + got, '\n'));
    read += static_cast<std::uintmax_t>(got);
    if (got == 0) break;
  }
  return number;
}

// The first line that starts at or after `offset`, and where the line after it starts;
// none at the end of the file.
struct Line {
  std::uintmax_t start = 0;
  std::uintmax_t next = 0;
  std::string text;
  bool complete = false;  // ends in a newline
};

std::optional<Line> LineFrom(std::ifstream& in, std::uintmax_t offset) {
  // An earlier call may have hit the end of the file, and the stream would refuse to read until
  // its flags are cleared.
  in.clear();
  std::string skipped;
  // Stepping back one byte shows whether offset is already a line start. In "ab\ncd\n", offset 3
  // reads from the newline at 2, skips nothing and stays 3; offset 1 skips "ab" from byte 0 and
  // moves on to 3.
  if (offset > 0) {
    in.seekg(static_cast<std::streamoff>(offset - 1));
    if (!std::getline(in, skipped)) return std::nullopt;
    offset = offset - 1 + skipped.size() + 1;
  } else {
    in.seekg(0);
  }
  Line line;
  line.start = offset;
  if (!std::getline(in, line.text)) return std::nullopt;
  line.complete = !in.eof();
  line.next = offset + line.text.size() + (line.complete ? 1 : 0);
  return line;
}

}  // namespace

std::optional<std::uint64_t> LastSequence(const std::filesystem::path& file,
                                          std::vector<std::string>* problems) {
  const std::uintmax_t size = SizeOf(file);
  std::ifstream in(file, std::ios::binary);
  if (!in || size == 0) return std::nullopt;
  std::vector<std::pair<std::uintmax_t, std::string>> bad;  // start, why
  std::optional<std::uint64_t> last;
  // Reads ever larger pieces of the end until one holds a whole event.
  for (std::uintmax_t span = kTailBlock;; span *= 4) {
    // For a file of 100 KiB the first piece starts at 36 KiB and the second, up to 256 KiB wide,
    // at 0.
    const std::uintmax_t from = size > span ? size - span : 0;
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(from));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    tail.resize(static_cast<std::size_t>(in.gcount()));
    // The wider piece covers the same lines again, so keeping the earlier entries would report
    // them twice.
    bad.clear();
    // Lines from the end back; the first one is whole only when the piece starts the file.
    std::size_t end = tail.size();
    if (end > 0 && tail[end - 1] == '\n') --end;
    for (;;) {
      std::size_t newline = end == 0 ? std::string::npos : tail.rfind('\n', end - 1);
      const bool whole = newline != std::string::npos || from == 0;
      // The piece may begin inside this line, so it is left for a wider piece rather than judged
      // by its tail.
      if (!whole) break;
      std::size_t begin = newline == std::string::npos ? 0 : newline + 1;
      std::string why;
      if (begin < end) {
        if (auto event = Parse(tail.substr(begin, end - begin), &why)) {
          last = event->sequence;
          break;
        }
        bad.emplace_back(from + begin, why.empty() ? "not JSON" : why);
      }
      if (begin == 0) break;
      end = begin - 1;
    }
    if (last || from == 0) break;
  }
  if (problems) {
    for (auto it = bad.rbegin(); it != bad.rend(); ++it)
      problems->push_back("Analytics: " + file.string() + " line " +
                          std::to_string(LineNumberAt(file, it->first)) + ": " + it->second +
                          "; skipped");
  }
  return last;
}

std::uintmax_t OffsetAfter(const std::filesystem::path& file, std::uint64_t sequence) {
  const std::uintmax_t size = SizeOf(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) return size;
  // Every line that starts before `lo` holds an event up to `sequence` (or none).
  std::uintmax_t lo = 0, hi = size;
  // The first event after sequence, if there is one, starts at or after lo. hi drops either to the
  // start of such an event or to a mid with no complete event line starting between it and the old
  // hi. The last short span is left to the line-by-line scan below, which is not bounded by hi.
  while (hi > lo + kScanSpan) {
    const std::uintmax_t mid = lo + (hi - lo) / 2;
    std::optional<Line> line = LineFrom(in, mid);
    std::optional<AnalyticsEvent> event;
    while (line && line->start < hi && line->complete && !(event = Parse(line->text)))
      line = LineFrom(in, line->next);
    if (!line || line->start >= hi || !event) {
      hi = mid;
    } else if (event->sequence <= sequence) {
      lo = line->next;
    } else {
      hi = line->start;
    }
  }
  for (std::optional<Line> line = LineFrom(in, lo); line; line = LineFrom(in, line->next)) {
    std::optional<AnalyticsEvent> event = Parse(line->text);
    if (event && event->sequence > sequence) return line->start;
    // An unfinished last line is given as the place to resume, even when it holds no event yet, so
    // that it is not passed over.
    if (!line->complete) return line->start;
  }
  return size;
}

Batch ReadAfter(const std::filesystem::path& file, std::uint64_t sequence, std::size_t limit) {
  Batch batch;
  std::ifstream in(file, std::ios::binary);
  if (!in || limit == 0) return batch;
  for (std::optional<Line> line = LineFrom(in, OffsetAfter(file, sequence)); line && line->complete;
       line = LineFrom(in, line->next)) {
    std::optional<AnalyticsEvent> event = Parse(line->text);
    if (!event || event->sequence <= sequence) continue;
    batch.events.push_back(std::move(*event));
    batch.lines.push_back(std::move(line->text));
    if (batch.events.size() >= limit) break;
  }
  return batch;
}

bool DropUpTo(const std::filesystem::path& file, std::uint64_t sequence, std::string* error) {
  const std::uintmax_t size = SizeOf(file);
  std::uintmax_t keepFrom = OffsetAfter(file, sequence);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot be read";
    return false;
  }
  if (keepFrom >= size) {
    // Everything is acknowledged: keep the last line.
    std::vector<std::string> ignored;
    // Stays 0 when no non-empty line starts in the last block, for example when the last line
    // alone is longer than 64 KiB; the log is then left whole.
    keepFrom = 0;
    const std::uintmax_t from = size > kTailBlock ? size - kTailBlock : 0;
    for (std::optional<Line> line = LineFrom(in, from); line; line = LineFrom(in, line->next))
      if (!line->text.empty()) keepFrom = line->start;
  }
  if (keepFrom == 0) return true;
  // The kept bytes go to a file beside the log, and the rename puts it in place only after the
  // flush has succeeded, so a failed write leaves the log untouched.
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // The search for the last line may have run into the end of the file.
    in.clear();
    in.seekg(static_cast<std::streamoff>(keepFrom));
    out << in.rdbuf();
    out.flush();
    if (!out) {
      *error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    *error = "cannot replace it: " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace engine::analytics_log
