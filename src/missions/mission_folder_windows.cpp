// The current folder and its mission files on Windows. Names are UTF-8 above this file and
// UTF-16 in the calls.
#include <windows.h>

#include "missions/file_system.hpp"
#include "missions/system_calls_windows.hpp"
#include "text/wide_text_windows.hpp"

namespace hw {
namespace {

using text::narrow;
using text::widen;
using windows_files::as_value;
using windows_files::last_error;
using windows_files::open_existing;

// Looking at a mission is no use of it worth recording: this handle leaves the access time as it
// is (the time of the last write still follows a write).
void keep_access_time(HANDLE handle) {
  FILETIME keep{0xFFFFFFFF, 0xFFFFFFFF};
  SetFileTime(handle, nullptr, &keep, nullptr);
}

// For reading: where the file's attributes may be written, the handle is told to leave the
// access time as it is; where they may not (a folder under Program Files), it reads without.
HANDLE open_for_reading(const std::wstring& name) {
  HANDLE handle = open_existing(name, GENERIC_READ | FILE_WRITE_ATTRIBUTES);
  if (handle == INVALID_HANDLE_VALUE) {
    if (GetLastError() != ERROR_ACCESS_DENIED) return handle;
    return open_existing(name, GENERIC_READ);
  }
  keep_access_time(handle);
  return handle;
}

}  // namespace

Result<OpenFile, OpenRefusal> PlatformFileSystem::open_mission(std::string_view catalogue_name,
                                                               OpenFor mode) {
  // Names on Windows ignore case: the catalogue's name finds the file however it is spelt.
  std::string name(catalogue_name);
  const std::wstring wide = widen(catalogue_name);
  if (mode == OpenFor::reading) {
    const HANDLE handle = open_for_reading(wide);
    if (handle == INVALID_HANDLE_VALUE) return OpenRefusal{std::move(name), last_error()};
    return OpenFile(as_value(handle), std::move(name));
  }
  // Taken before the open, so the control handler never ends the program between the open and
  // the file's taking the lock; given back when the file is closed.
  WriteLock lock = WriteLock::take();
  const HANDLE handle = open_existing(wide, GENERIC_READ | GENERIC_WRITE);
  if (handle == INVALID_HANDLE_VALUE) return OpenRefusal{std::move(name), last_error()};
  keep_access_time(handle);
  return OpenFile(as_value(handle), std::move(name), std::move(lock));
}

std::vector<std::string> PlatformFileSystem::folder_names() {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(L"*", &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(narrow(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::optional<std::string> PlatformFileSystem::why_not_writable(std::string_view name) {
  const std::wstring wide = widen(name);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;  // missing: said elsewhere
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return "it has the read-only attribute";
  // The file's permissions, a read-only disk or share, another program holding it: an open for
  // writing is the one question that covers them all, and it changes nothing.
  const HANDLE handle = open_existing(wide, GENERIC_WRITE);
  if (handle == INVALID_HANDLE_VALUE) return text::system_reason(GetLastError());
  CloseHandle(handle);
  return std::nullopt;
}

Result<std::string> PlatformFileSystem::current_folder() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return last_error();
  std::wstring wide(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, wide.data());
  if (length == 0 || length >= needed) return last_error();
  wide.resize(length);
  return narrow(wide);
}

Status PlatformFileSystem::change_folder(std::string_view path) {
  if (!SetCurrentDirectoryW(widen(path).c_str())) return last_error();
  return Status::done();
}

}  // namespace hw
