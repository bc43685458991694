// The change record's files on Windows: its folder, the file it appends to and the trim that
// replaces it.
#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include <vector>

#include "missions/file_system.hpp"
#include "missions/record_location.hpp"
#include "missions/system_calls_windows.hpp"
#include "text/wide_text_windows.hpp"

namespace hw {
namespace {

using text::narrow;
using text::widen;
using windows_files::as_value;
using windows_files::error_from;
using windows_files::last_error;

Status make_folder(const std::wstring& path) {
  if (CreateDirectoryW(path.c_str(), nullptr)) return Status::done();
  DWORD error = GetLastError();
  if (error == ERROR_PATH_NOT_FOUND) {
    const std::size_t cut = path.find_last_of(L"\\/");
    if (cut == std::wstring::npos || cut == 0 || path[cut - 1] == L':') return error_from(error);
    if (Status parent = make_folder(path.substr(0, cut)); !parent.ok()) return parent;
    if (CreateDirectoryW(path.c_str(), nullptr)) return Status::done();
    error = GetLastError();
  }
  if (error == ERROR_ALREADY_EXISTS) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return Status::done();
    }
  }
  return error_from(error);
}

}  // namespace

std::optional<std::string> platform::record_folder() {
  const DWORD needed = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  if (needed <= 1) return std::nullopt;
  std::wstring folder(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), needed);
  if (length == 0 || length >= needed) return std::nullopt;
  folder.resize(length);
  return join_path(narrow(folder), "hangarwright");
}

std::string_view platform::record_location() {
  return "%LOCALAPPDATA%\\hangarwright\\changes.tsv";
}

std::string platform::join_path(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (!joined.empty() && joined.back() != '\\' && joined.back() != '/') joined += '\\';
  joined += name;
  return joined;
}

Status PlatformFileSystem::make_private_folder(const std::string& path) {
  // Under %LOCALAPPDATA% a new folder inherits the user's own access list, which lets no other
  // user in: the way Windows keeps a user's files private.
  const std::wstring folder = widen(path);
  if (Status made = make_folder(folder); !made.ok()) return made;
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return SystemError{path + " is a link, which the record never follows (remove it)"};
  }
  return Status::done();
}

namespace {

// A SID of the process's token: its user, or the owner it gives new files (an elevated
// administrator's files belong to the Administrators group).
bool token_holds(HANDLE token, TOKEN_INFORMATION_CLASS what, PSID owner) {
  DWORD size = 0;
  GetTokenInformation(token, what, nullptr, 0, &size);
  if (size == 0) return false;
  std::vector<unsigned char> buffer(size);
  if (!GetTokenInformation(token, what, buffer.data(), size, &size)) return false;
  const PSID sid = what == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                     : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
  return EqualSid(sid, owner) != 0;
}

// Whether the file belongs to this user. A file system that keeps no owner (FAT) answers yes.
bool owned_by_user(HANDLE file) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS) {
    return true;
  }
  HANDLE token = nullptr;
  bool owned = true;
  if (owner != nullptr && OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    owned = token_holds(token, TokenUser, owner) || token_holds(token, TokenOwner, owner);
    CloseHandle(token);
  }
  LocalFree(descriptor);
  return owned;
}

// Opens the record itself, never a link or junction in its place, and refuses anything but a
// file on a disk (a pipe or a device would hang or read without end).
Result<OpenFile> open_record(const std::string& path, DWORD access, DWORD disposition) {
  const HANDLE handle = CreateFileW(
      widen(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  OpenFile file(as_value(handle), path);
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return SystemError{"it is not a regular file; the record must be a plain file (remove " + path +
                       ")"};
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return SystemError{"it is a link, which the record never follows (remove " + path + ")"};
  }
  if (!owned_by_user(handle)) {
    return SystemError{"it belongs to another user; the record must be your own (remove " + path +
                       ")"};
  }
  return file;
}

// The lock is of one byte far past the end: Windows locks keep others from reading the bytes
// they cover, and every copy must still be able to read the record while one holds it.
OVERLAPPED lock_place() {
  OVERLAPPED place{};
  place.Offset = 0xFFFFFFFEU;
  place.OffsetHigh = 0x7FFFFFFFU;
  return place;
}

}  // namespace

Result<OpenFile> PlatformFileSystem::open_for_append(const std::string& path) {
  // Another copy of the program may trim the record while this one has it open: deleting is
  // shared too, so the rename over it is never refused.
  return open_record(path, GENERIC_READ | FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                     OPEN_ALWAYS);
}

Result<std::string> PlatformFileSystem::read_whole_file(const std::string& path) {
  Result<OpenFile> opened = open_record(path, GENERIC_READ, OPEN_EXISTING);
  if (!opened.ok()) return opened.refusal();
  OpenFile& file = opened.value();
  std::string contents;
  char buffer[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(windows_files::handle_of(file), buffer, sizeof buffer, &got, nullptr)) {
      return last_error();
    }
    if (got == 0) break;
    contents.append(buffer, got);
  }
  if (Status closed = close(file); !closed.ok()) return closed.refusal();
  return contents;
}

Result<bool> PlatformFileSystem::lock(const OpenFile& file, bool wait) {
  OVERLAPPED place = lock_place();
  const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
  if (LockFileEx(windows_files::handle_of(file), flags, 0, 1, 0, &place)) return true;
  const DWORD error = GetLastError();
  if (!wait && (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)) return false;
  return error_from(error);
}

Status PlatformFileSystem::unlock(const OpenFile& file) {
  OVERLAPPED place = lock_place();
  if (!UnlockFileEx(windows_files::handle_of(file), 0, 1, 0, &place)) return last_error();
  return Status::done();
}

Result<bool> PlatformFileSystem::names_file(const std::string& path, const OpenFile& file) {
  BY_HANDLE_FILE_INFORMATION held{};
  if (!GetFileInformationByHandle(windows_files::handle_of(file), &held)) return last_error();
  const HANDLE named =
      CreateFileW(widen(path).c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return false;
    return error_from(error);
  }
  const OpenFile opened(as_value(named), path);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(named, &info)) return last_error();
  return info.dwVolumeSerialNumber == held.dwVolumeSerialNumber &&
         info.nFileIndexHigh == held.nFileIndexHigh && info.nFileIndexLow == held.nFileIndexLow;
}

Status PlatformFileSystem::replace_file(const std::string& path, std::string_view contents) {
  const std::wstring target = widen(path);
  const std::wstring temporary = target + L".new-" + std::to_wstring(GetCurrentProcessId());
  // Made afresh: never a file or link left at that name by anyone else.
  const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  OpenFile file(as_value(handle), path);
  Status status = windows_files::write_all(handle, contents);
  if (status.ok()) status = sync(file);
  if (Status closed = close(file); status.ok()) status = closed;
  if (status.ok() && !MoveFileExW(temporary.c_str(), target.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    status = last_error();
  }
  if (!status.ok()) DeleteFileW(temporary.c_str());
  return status;
}

}  // namespace hw
