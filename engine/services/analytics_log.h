#pragma once
// Reading the profile's analytics log in pieces instead of whole: a log of a few hundred
// thousand events is tens of megabytes, and neither the start of the game nor the upload
// worker can afford to parse all of it.
//
// The log's events are in order of their sequence numbers (the sink numbers each event
// after the last one in the file), so the first event after a given number is found by a
// binary search over the file's bytes. Lines that are not events are passed over.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/analytics_event.h"

namespace engine::analytics_log {

// The sequence number of the last event in the log, read from its end; none when the log
// holds no event. Lines after it that are not events (a line cut short by a kill) are
// described in *problems, with the file and the line number.
std::optional<std::uint64_t> LastSequence(const std::filesystem::path& file,
                                          std::vector<std::string>* problems = nullptr);

// The byte offset of the first line whose event comes after `sequence`; the size of the
// file when there is none.
std::uintmax_t OffsetAfter(const std::filesystem::path& file, std::uint64_t sequence);

struct Batch {
  std::vector<AnalyticsEvent> events;
  std::vector<std::string> lines;  // each event's line as the log holds it
};

// Up to `limit` events after `sequence`, from complete lines only: a line still being
// written is left for the next look.
Batch ReadAfter(const std::filesystem::path& file, std::uint64_t sequence, std::size_t limit);

// Drops the events up to `sequence` from the log, keeping its last line whatever it is, so
// that the log still tells where its numbers stand. False, with the reason in *error, when
// the log could not be rewritten (it is then left as it was).
bool DropUpTo(const std::filesystem::path& file, std::uint64_t sequence, std::string* error);

}  // namespace engine::analytics_log
