// The system's side of every file access on Windows. Names are UTF-8 above this file and UTF-16
// in the calls; every refusal carries the system's own words.
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "missions/mission_writes_windows.hpp"
#include "missions/platform_files.hpp"
#include "text/wide_text_windows.hpp"

namespace hw::platform {
namespace {

using text::narrow;
using text::system_reason;
using text::widen;

// The seam keeps a handle as a number, as it keeps a descriptor on POSIX.
HANDLE as_handle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
}

std::intptr_t as_value(HANDLE handle) {
  return reinterpret_cast<std::intptr_t>(handle);
}

SystemError error_from(DWORD error) {
  return SystemError{system_reason(error),
                     error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND};
}

SystemError last_error() {
  return error_from(GetLastError());
}

OVERLAPPED at_offset(std::int64_t offset) {
  OVERLAPPED position{};
  const auto value = static_cast<std::uint64_t>(offset);
  position.Offset = static_cast<DWORD>(value & 0xFFFFFFFFU);
  position.OffsetHigh = static_cast<DWORD>(value >> 32);
  return position;
}

// Mission files open for writing, and the lock held while any is. The lock is recursive for the
// thread that holds it, so the program's own thread never waits on it; the control handler's
// thread does, until the last such file is closed.
struct Writes {
  Writes() { InitializeCriticalSection(&lock); }
  CRITICAL_SECTION lock{};
  std::vector<HANDLE> open;  // only touched while `lock` is held
};

Writes& writes() {
  static Writes instance;
  return instance;
}

void closing(HANDLE handle) {
  Writes& w = writes();
  EnterCriticalSection(&w.lock);
  const auto found = std::find(w.open.begin(), w.open.end(), handle);
  if (found != w.open.end()) {
    w.open.erase(found);
    LeaveCriticalSection(&w.lock);  // the one taken when it was opened
  }
  LeaveCriticalSection(&w.lock);
}

HANDLE open_existing(const std::wstring& name, DWORD access) {
  // Backup semantics only so that a folder in a mission's place opens and is then refused as not
  // a file, rather than failing with a misleading "Access is denied.".
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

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

std::optional<SystemError> make_folder(const std::wstring& path) {
  if (CreateDirectoryW(path.c_str(), nullptr)) return std::nullopt;
  DWORD error = GetLastError();
  if (error == ERROR_PATH_NOT_FOUND) {
    const std::size_t cut = path.find_last_of(L"\\/");
    if (cut == std::wstring::npos || cut == 0 || path[cut - 1] == L':') return error_from(error);
    if (auto failed = make_folder(path.substr(0, cut))) return failed;
    if (CreateDirectoryW(path.c_str(), nullptr)) return std::nullopt;
    error = GetLastError();
  }
  if (error == ERROR_ALREADY_EXISTS) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return std::nullopt;
    }
  }
  return error_from(error);
}

std::optional<SystemError> write_all(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), piece, &written, nullptr)) return last_error();
    if (written == 0) return error_from(ERROR_WRITE_FAULT);
    bytes.remove_prefix(written);
  }
  return std::nullopt;
}

}  // namespace

void stop_mission_writes() {
  EnterCriticalSection(&writes().lock);  // never left: the program ends holding it
}

OpenFile::~OpenFile() {
  if (is_open()) close();
}

OpenFile::OpenFile(OpenFile&& other) noexcept : handle_(std::exchange(other.handle_, closed)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    if (is_open()) close();
    handle_ = std::exchange(other.handle_, closed);
  }
  return *this;
}

std::optional<SystemError> OpenFile::examine(FileFacts& facts) const {
  const HANDLE handle = as_handle(handle_);
  facts = FileFacts{};
  SetLastError(NO_ERROR);
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) return last_error();
  BY_HANDLE_FILE_INFORMATION info{};
  if (type == FILE_TYPE_DISK) {
    if (!GetFileInformationByHandle(handle, &info)) return last_error();
    facts.regular =
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    facts.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) |
                                           info.nFileSizeLow);
  }
  return std::nullopt;
}

std::optional<SystemError> OpenFile::read_at(std::int64_t offset,
                                             std::span<std::uint8_t> bytes) const {
  if (bytes.size() > MAXDWORD) return error_from(ERROR_INVALID_PARAMETER);
  OVERLAPPED position = at_offset(offset);
  DWORD got = 0;
  if (!ReadFile(as_handle(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &got,
                &position)) {
    const DWORD error = GetLastError();
    if (error != ERROR_HANDLE_EOF) return error_from(error);
  }
  if (got != bytes.size()) return SystemError{"unexpected end of file"};
  return std::nullopt;
}

std::optional<SystemError> OpenFile::write_at(std::int64_t offset,
                                              std::span<const std::uint8_t> bytes) const {
  if (bytes.size() > MAXDWORD) return error_from(ERROR_INVALID_PARAMETER);
  OVERLAPPED position = at_offset(offset);
  DWORD written = 0;
  if (!WriteFile(as_handle(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                 &position)) {
    return last_error();
  }
  if (written != bytes.size()) return error_from(ERROR_WRITE_FAULT);
  return std::nullopt;
}

std::optional<SystemError> OpenFile::append(std::string_view bytes) const {
  if (bytes.size() > MAXDWORD) return error_from(ERROR_INVALID_PARAMETER);
  // Both halves of the offset all ones: at the end of the file, wherever another program's line
  // has just moved it.
  OVERLAPPED at_end{};
  at_end.Offset = 0xFFFFFFFF;
  at_end.OffsetHigh = 0xFFFFFFFF;
  DWORD written = 0;
  if (!WriteFile(as_handle(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                 &at_end)) {
    return last_error();
  }
  if (written != bytes.size()) return error_from(ERROR_WRITE_FAULT);
  return std::nullopt;
}

std::optional<SystemError> OpenFile::sync() const {
  if (!FlushFileBuffers(as_handle(handle_))) return last_error();
  return std::nullopt;
}

std::optional<SystemError> OpenFile::close() {
  const HANDLE handle = as_handle(std::exchange(handle_, closed));
  if (handle == as_handle(closed)) return std::nullopt;
  const bool closed_well = CloseHandle(handle) != 0;
  const DWORD error = GetLastError();
  closing(handle);
  if (!closed_well) return error_from(error);
  return std::nullopt;
}

std::optional<SystemError> open_mission(std::string_view catalogue_name, OpenFor mode,
                                        OpenFile& file, std::string& found_name) {
  // Names on Windows ignore case: the catalogue's name finds the file however it is spelt.
  found_name = std::string(catalogue_name);
  const std::wstring name = widen(catalogue_name);
  if (mode == OpenFor::reading) {
    const HANDLE handle = open_for_reading(name);
    if (handle == INVALID_HANDLE_VALUE) return last_error();
    file = OpenFile(as_value(handle));
    return std::nullopt;
  }
  Writes& w = writes();
  EnterCriticalSection(&w.lock);
  const HANDLE handle = open_existing(name, GENERIC_READ | GENERIC_WRITE);
  if (handle == INVALID_HANDLE_VALUE) {
    const SystemError error = last_error();
    LeaveCriticalSection(&w.lock);
    return error;
  }
  keep_access_time(handle);
  w.open.push_back(handle);  // the lock stays taken until this file is closed
  file = OpenFile(as_value(handle));
  return std::nullopt;
}

std::vector<std::string> folder_names() {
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

std::optional<std::string> why_not_writable(std::string_view name) {
  const std::wstring wide = widen(name);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;  // missing: said elsewhere
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return "it has the read-only attribute";
  // The file's permissions, a read-only disk or share, another program holding it: an open for
  // writing is the one question that covers them all, and it changes nothing.
  const HANDLE handle = open_existing(wide, GENERIC_WRITE);
  if (handle == INVALID_HANDLE_VALUE) return system_reason(GetLastError());
  CloseHandle(handle);
  return std::nullopt;
}

std::optional<SystemError> current_folder(std::string& path) {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return last_error();
  std::wstring wide(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, wide.data());
  if (length == 0 || length >= needed) return last_error();
  wide.resize(length);
  path = narrow(wide);
  return std::nullopt;
}

std::optional<SystemError> change_folder(std::string_view path) {
  if (!SetCurrentDirectoryW(widen(path).c_str())) return last_error();
  return std::nullopt;
}

std::optional<std::string> record_folder() {
  const DWORD needed = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  if (needed <= 1) return std::nullopt;
  std::wstring folder(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), needed);
  if (length == 0 || length >= needed) return std::nullopt;
  folder.resize(length);
  return join_path(narrow(folder), "hangarwright");
}

std::string_view record_location() {
  return "%LOCALAPPDATA%\\hangarwright\\changes.tsv";
}

std::optional<SystemError> make_private_folder(const std::string& path) {
  // Under %LOCALAPPDATA% a new folder inherits the user's own access list, which lets no other
  // user in: the way Windows keeps a user's files private.
  return make_folder(widen(path));
}

std::optional<SystemError> open_for_append(const std::string& path, OpenFile& file) {
  // Another copy of the program may trim the record while this one has it open: deleting is
  // shared too, so the rename over it is never refused.
  const HANDLE handle =
      CreateFileW(widen(path).c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  file = OpenFile(as_value(handle));
  return std::nullopt;
}

std::optional<SystemError> read_whole_file(const std::string& path, std::string& contents) {
  const HANDLE handle = CreateFileW(widen(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  OpenFile file(as_value(handle));
  contents.clear();
  char buffer[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) return last_error();
    if (got == 0) break;
    contents.append(buffer, got);
  }
  return file.close();
}

std::optional<SystemError> replace_file(const std::string& path, std::string_view contents) {
  const std::wstring target = widen(path);
  const std::wstring temporary = target + L".new-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  OpenFile file(as_value(handle));
  std::optional<SystemError> failed = write_all(handle, contents);
  if (!failed) failed = file.sync();
  if (auto not_closed = file.close(); !failed) failed = std::move(not_closed);
  if (!failed && !MoveFileExW(temporary.c_str(), target.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    failed = last_error();
  }
  if (failed) DeleteFileW(temporary.c_str());
  return failed;
}

std::string join_path(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (!joined.empty() && joined.back() != '\\' && joined.back() != '/') joined += '\\';
  joined += name;
  return joined;
}

}  // namespace hw::platform
