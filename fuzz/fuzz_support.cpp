/*
 * Gives the fuzz targets their input as strings or files, a per-process folder to write in, and an
 * abort for each failed check, which is the crash a fuzzer records. The content path and the
 * scratch folder are function statics, built on first call and shared by later inputs of the
 * process.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/log.h"

namespace fuzz {
namespace fs = std::filesystem;

std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

const fs::path& ShippedContent() {
  static const fs::path root = PIECEWISE_CONTENT_DIR;
  return root;
}

namespace {
struct ScratchFolder {
  fs::path path;
  ScratchFolder() {
    path = fs::temp_directory_path() / ("piecewise-fuzz-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id left. The second call overwrites ec, so only
    // a failure to make the folder aborts.
    std::error_code ec;
    fs::remove_all(path, ec);
    fs::create_directories(path, ec);
    if (ec) {
      std::fprintf(stderr, "fuzz: cannot make %s: %s\n", path.c_str(), ec.message().c_str());
      std::abort();
    }
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};
}  // namespace

const fs::path& Scratch() {
  static const ScratchFolder folder;
  return folder.path;
}

void WriteFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a late write error is seen by the test below.
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", file.c_str());
    std::abort();
  }
}

void WriteFile(const fs::path& file, const std::string& text) {
  WriteFile(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void QuietLog() {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
}

void Require(bool promise, const std::string& what) {
  if (promise) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
