// An open file of the file layer: the system's descriptor or handle and the name it was opened
// by. What can be done with it is asked of the FileSystem (file_system.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace hw {

enum class OpenFor { reading, writing };

struct FileFacts {
  bool regular = false;  // a plain file on a disk: no folder, pipe, device or socket
  std::int64_t size = 0;
};

// Held while a mission file is open for writing. On Windows the console's control handler waits
// for it before the program ends (stop_mission_writes); a POSIX system ends a process by its
// signal handlers instead, and never takes it.
class WriteLock {
 public:
  WriteLock() = default;
  // Waits for the lock and holds it; Windows only.
  static WriteLock take();
  ~WriteLock() { release(); }
  WriteLock(WriteLock&& other) noexcept : held_(std::exchange(other.held_, false)) {}
  WriteLock& operator=(WriteLock&& other) noexcept {
    if (this != &other) {
      release();
      held_ = std::exchange(other.held_, false);
    }
    return *this;
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  explicit WriteLock(bool held) : held_(held) {}
  void release();
  bool held_ = false;
};

// Closed when it goes; FileSystem::close where a failure to close matters.
class OpenFile {
 public:
  static constexpr std::intptr_t closed = -1;

  OpenFile() = default;
  OpenFile(std::intptr_t handle, std::string name, WriteLock lock = {})
      : handle_(handle), name_(std::move(name)), lock_(std::move(lock)) {}
  ~OpenFile() { close_quietly(); }
  OpenFile(OpenFile&& other) noexcept
      : handle_(std::exchange(other.handle_, closed)),
        name_(std::move(other.name_)),
        lock_(std::move(other.lock_)) {}
  OpenFile& operator=(OpenFile&& other) noexcept {
    if (this != &other) {
      close_quietly();
      handle_ = std::exchange(other.handle_, closed);
      name_ = std::move(other.name_);
      lock_ = std::move(other.lock_);
    }
    return *this;
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool is_open() const { return handle_ != closed; }
  // The name it was opened by: a mission's as found in the folder, or the record's path.
  const std::string& name() const { return name_; }

  // For the platform's file system only: the descriptor or handle, and giving it up (the caller
  // closes it) together with the write lock, which goes once it is closed.
  std::intptr_t handle() const { return handle_; }
  std::pair<std::intptr_t, WriteLock> release() {
    return {std::exchange(handle_, closed), std::move(lock_)};
  }

 private:
  // Nothing to report from a destructor; the handle goes before the lock.
  void close_quietly() {
    if (is_open()) close_handle(std::exchange(handle_, closed));
    lock_ = WriteLock();
  }
  static void close_handle(std::intptr_t handle);  // per platform

  std::intptr_t handle_ = closed;
  std::string name_;
  WriteLock lock_;
};

}  // namespace hw
