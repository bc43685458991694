// The change record's files on Windows: its folder, the file it appends to and the trim that
// replaces it.
#include <windows.h>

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
  return make_folder(widen(path));
}

Result<OpenFile> PlatformFileSystem::open_for_append(const std::string& path) {
  // Another copy of the program may trim the record while this one has it open: deleting is
  // shared too, so the rename over it is never refused.
  const HANDLE handle =
      CreateFileW(widen(path).c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  return OpenFile(as_value(handle), path);
}

Result<std::string> PlatformFileSystem::read_whole_file(const std::string& path) {
  const HANDLE handle = CreateFileW(widen(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  OpenFile file(as_value(handle), path);
  std::string contents;
  char buffer[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) return last_error();
    if (got == 0) break;
    contents.append(buffer, got);
  }
  if (Status closed = close(file); !closed.ok()) return closed.refusal();
  return contents;
}

Status PlatformFileSystem::replace_file(const std::string& path, std::string_view contents) {
  const std::wstring target = widen(path);
  const std::wstring temporary = target + L".new-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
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
