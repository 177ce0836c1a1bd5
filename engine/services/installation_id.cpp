/*
 * Reads the profile's identifier back if it has the expected shape, and otherwise makes a random
 * one and tries to store it. The caller gets an identifier either way; a failed write costs only
 * its permanence.
 */
#include "engine/services/installation_id.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

std::string MakeId() {
  std::random_device device;
  std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
  const char* digits = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) {
    // Counted in digits, the dashes go before digits 8, 12, 16 and 20; in the finished text they
    // stand at 8, 13, 18 and 23, where LooksLikeId expects them.
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    id += digits[random() % 16];
  }
  return id;
}

bool LooksLikeId(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace

std::string InstallationId(const std::filesystem::path& profileDir) {
  const std::filesystem::path file = profileDir / kInstallationIdFileName;
  std::string kept;
  if (std::ifstream in(file); in >> kept) {
    if (LooksLikeId(kept)) return kept;
    Log::Warning("Analytics: " + file.string() +
                 ": not an installation identifier; a new one is made");
  }
  std::string id = MakeId();
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << id << '\n';
    out.flush();
    if (!out) {
      Log::Warning("Analytics: cannot write " + temporary.string() +
                   "; this run's installation identifier is not kept");
      return id;
    }
  }
  std::error_code ec;
  // Renaming a finished file means that a run killed while writing leaves no half-written
  // identifier under the final name.
  std::filesystem::rename(temporary, file, ec);
  if (ec)
    Log::Warning("Analytics: cannot write " + file.string() + ": " + ec.message() +
                 "; this run's installation identifier is not kept");
  return id;
}

}  // namespace engine
