#include "app/paths/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace piecewise {

namespace fs = std::filesystem;

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), inUse_(other.inUse_) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    inUse_ = other.inUse_;
  }
  return *this;
}

ProfileLock::~ProfileLock() {
  // Closing the descriptor is what releases the lock.
  if (fd_ >= 0) close(fd_);
}

fs::path ProfileLock::FileIn(const fs::path& profileDir) {
  return profileDir / "piecewise.lock";
}

ProfileLock ProfileLock::Take(const fs::path& profileDir, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return ProfileLock();
  };
  std::error_code ec;
  fs::create_directories(profileDir, ec);
  const fs::path file = FileIn(profileDir);
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return fail("cannot make the profile's lock file " + file.string() + ": " +
                std::strerror(errno));
  // flock, not fcntl: its lock belongs to this open file, so a second open in the same
  // process (a test, a second runner) is refused as a second process would be.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    close(fd);
    if (why == EWOULDBLOCK) {
      ProfileLock busy = fail("the profile " + profileDir.string() +
                              " is in use by another piecewise (one game per profile)");
      busy.inUse_ = true;
      return busy;
    }
    return fail("cannot lock the profile " + file.string() + ": " + std::strerror(why));
  }
  return ProfileLock(fd);
}

}  // namespace piecewise
