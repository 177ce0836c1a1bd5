/*
 * Renames a database file and its companions to a free timestamped name. MoveAside asks AsideName
 * for a name whose whole set of files is free, moves the main file first and the companions after
 * it, and stops at the first rename that fails. Errors come back as text in the result, and files
 * already renamed stay under the new name.
 */
#include "engine/store/store_quarantine.h"

#include <array>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxAsideSuffix = 1000;

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  // symlink_status: a dangling link still occupies the name.
  return fs::exists(fs::symlink_status(path, ec));
}

std::string Timestamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

}  // namespace

bool StoreFilesExist(const fs::path& file) {
  if (Exists(file)) return true;
  for (const char* suffix : kStoreCompanionSuffixes) {
    if (Exists(WithSuffix(file, suffix))) return true;
  }
  return false;
}

fs::path AsideName(const fs::path& file, std::time_t when) {
  const std::string base = ".corrupt-" + Timestamp(when);
  // The first try uses the bare timestamp and the second ends in "-2", so two moves within one
  // second get different names.
  for (int n = 1; n <= kMaxAsideSuffix; ++n) {
    const fs::path candidate = WithSuffix(file, n == 1 ? base : base + "-" + std::to_string(n));
    if (!StoreFilesExist(candidate)) return candidate;
  }
  return {};
}

MoveAsideResult MoveAside(const fs::path& file, std::time_t when) {
  MoveAsideResult result;
  const fs::path aside = AsideName(file, when);
  if (aside.empty()) {
    result.error = "no free name to move " + file.string() + " aside";
    return result;
  }
  std::error_code ec;
  // The main file may be missing while a companion remains; the companions are then still moved.
  if (Exists(file)) {
    fs::rename(file, aside, ec);
    if (ec) {
      result.error = "could not rename " + file.string() + ": " + ec.message();
      return result;
    }
  }
  // Set before the companions move, so a failure below returns both the new name and an error.
  result.aside = aside;
  for (const char* suffix : kStoreCompanionSuffixes) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    fs::rename(companion, WithSuffix(aside, suffix), ec);
    // A journal left behind would be replayed into the fresh store, so this is a failure too.
    if (ec) {
      result.error = "could not rename " + companion.string() + ": " + ec.message();
      return result;
    }
  }
  return result;
}

}  // namespace engine
