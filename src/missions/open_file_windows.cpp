// What is done with an open file on Windows, and the lock a mission file open for writing holds.
#include <windows.h>

#include "missions/file_system.hpp"
#include "missions/mission_writes_windows.hpp"
#include "missions/system_calls_windows.hpp"

namespace hw {
namespace {

using windows_files::error_from;
using windows_files::handle_of;
using windows_files::last_error;

// Held while a mission file is open for writing. It is recursive for the thread that holds it,
// so the program's own thread never waits on it; the control handler's thread does, until the
// file is closed.
struct Lock {
  Lock() { InitializeCriticalSection(&section); }
  CRITICAL_SECTION section{};
};

CRITICAL_SECTION& write_lock() {
  static Lock lock;
  return lock.section;
}

OVERLAPPED at_offset(std::int64_t offset) {
  OVERLAPPED position{};
  const auto value = static_cast<std::uint64_t>(offset);
  position.Offset = static_cast<DWORD>(value & 0xFFFFFFFFU);
  position.OffsetHigh = static_cast<DWORD>(value >> 32);
  return position;
}

Status write_whole(HANDLE handle, const void* bytes, std::size_t size, OVERLAPPED& position) {
  if (size > MAXDWORD) return error_from(ERROR_INVALID_PARAMETER);
  DWORD written = 0;
  if (!WriteFile(handle, bytes, static_cast<DWORD>(size), &written, &position)) {
    return last_error();
  }
  if (written != size) return error_from(ERROR_WRITE_FAULT);
  return Status::done();
}

}  // namespace

void platform::stop_mission_writes() {
  EnterCriticalSection(&write_lock());  // never left: the program ends holding it
}

WriteLock WriteLock::take() {
  EnterCriticalSection(&write_lock());
  return WriteLock(true);
}

void WriteLock::release() {
  if (held_) LeaveCriticalSection(&write_lock());
  held_ = false;
}

void OpenFile::close_handle(std::intptr_t handle) {
  CloseHandle(windows_files::as_handle(handle));
}

Result<FileFacts> PlatformFileSystem::examine(const OpenFile& file) {
  const HANDLE handle = handle_of(file);
  FileFacts facts;
  SetLastError(NO_ERROR);
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) return last_error();
  // A device or a pipe is no disk file. Of a disk file or a folder, the size and which it is come
  // in the one query GetFileSizeEx makes: GetFileInformationByHandle asks for much more (the
  // volume, the times, the file's index), and under Wine costs ten times the open.
  if (type == FILE_TYPE_DISK) {
    FILE_STANDARD_INFO info{};
    if (!GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info)) {
      return last_error();
    }
    facts.regular = info.Directory == FALSE;
    facts.size = info.EndOfFile.QuadPart;
  }
  return facts;
}

Status PlatformFileSystem::read_at(const OpenFile& file, std::int64_t offset,
                                   std::span<std::uint8_t> bytes) {
  if (bytes.size() > MAXDWORD) return error_from(ERROR_INVALID_PARAMETER);
  OVERLAPPED position = at_offset(offset);
  DWORD got = 0;
  if (!ReadFile(handle_of(file), bytes.data(), static_cast<DWORD>(bytes.size()), &got, &position)) {
    const DWORD error = GetLastError();
    if (error != ERROR_HANDLE_EOF) return error_from(error);
  }
  if (got != bytes.size()) return SystemError{"unexpected end of file"};
  return Status::done();
}

Status PlatformFileSystem::write_at(const OpenFile& file, std::int64_t offset,
                                    std::span<const std::uint8_t> bytes) {
  OVERLAPPED position = at_offset(offset);
  return write_whole(handle_of(file), bytes.data(), bytes.size(), position);
}

Status PlatformFileSystem::append(const OpenFile& file, std::string_view bytes) {
  // Both halves of the offset all ones: at the end of the file, wherever another program's line
  // has just moved it.
  OVERLAPPED at_end{};
  at_end.Offset = 0xFFFFFFFF;
  at_end.OffsetHigh = 0xFFFFFFFF;
  return write_whole(handle_of(file), bytes.data(), bytes.size(), at_end);
}

Status PlatformFileSystem::sync(const OpenFile& file) {
  if (!FlushFileBuffers(handle_of(file))) return last_error();
  return Status::done();
}

Status PlatformFileSystem::close(OpenFile& file) {
  // The lock, if the file holds it, goes once the handle is closed: at the end of this call.
  const auto [handle, lock] = file.release();
  if (handle == OpenFile::closed) return Status::done();
  if (!CloseHandle(windows_files::as_handle(handle))) return last_error();
  return Status::done();
}

}  // namespace hw
