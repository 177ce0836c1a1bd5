#pragma once
// Shared by the fuzz targets: the input as text, the shipped content, a scratch folder of the
// process's own, and a quiet log (the readers log every refusal; echoing them all would
// cost more than the reading).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

std::string Text(const std::uint8_t* data, std::size_t size);

// The content folder of the source tree the targets were built from.
const std::filesystem::path& ShippedContent();

// A folder under the temporary folder for this process alone, made on first use and
// removed when the process ends normally.
const std::filesystem::path& Scratch();

// Replaces the file with the bytes; aborts when it cannot (a target that cannot set up its
// input would otherwise fuzz nothing and pass).
void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
void WriteFile(const std::filesystem::path& file, const std::string& text);

// Stops the log echoing to the terminal and forgets what it kept; call once per input.
void QuietLog();

// Aborts with the message when a reader breaks a promise it makes about bad input (a message
// that names no file, an answer and an error at once).
void Require(bool promise, const std::string& what);

}  // namespace fuzz
