#pragma once
// One game per profile: an exclusive advisory lock on <profile>/piecewise.lock, held for the
// whole run. The operating system lets go of it when the process ends however it ends, so a
// game that was killed never blocks the next start.

#include <filesystem>
#include <string>

namespace piecewise {

class ProfileLock {
 public:
  ProfileLock() = default;
  ProfileLock(ProfileLock&& other) noexcept;
  ProfileLock& operator=(ProfileLock&& other) noexcept;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  ~ProfileLock();

  // Takes the lock without waiting, creating the folder when it is missing. When it is not
  // held, `error` is one line saying why: the profile is in use (inUse()), or the lock file
  // could not be made (a folder the game cannot write: it then plays on without the lock).
  static ProfileLock Take(const std::filesystem::path& profileDir, std::string* error);

  bool held() const { return fd_ >= 0; }
  // Another game holds the profile.
  bool inUse() const { return inUse_; }
  static std::filesystem::path FileIn(const std::filesystem::path& profileDir);

 private:
  explicit ProfileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
  bool inUse_ = false;
};

}  // namespace piecewise
