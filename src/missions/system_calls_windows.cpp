#include "missions/system_calls_windows.hpp"

#include <algorithm>

#include "text/wide_text_windows.hpp"

namespace hw::windows_files {

SystemError error_from(DWORD error) {
  return SystemError{text::system_reason(error),
                     error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND};
}

SystemError last_error() {
  return error_from(GetLastError());
}

HANDLE open_existing(const std::wstring& name, DWORD access) {
  // Backup semantics only so that a folder in a mission's place opens and is then refused as not
  // a file, rather than failing with a misleading "Access is denied.".
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

Status write_all(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), piece, &written, nullptr)) return last_error();
    if (written == 0) return error_from(ERROR_WRITE_FAULT);
    bytes.remove_prefix(written);
  }
  return Status::done();
}

}  // namespace hw::windows_files
