// The Windows calls the file layer's files share, and a refusal in the system's words.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "missions/file_result.hpp"
#include "missions/open_file.hpp"

namespace hw::windows_files {

// The file layer keeps a handle as a number, as it keeps a descriptor on POSIX.
inline HANDLE as_handle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
}
inline HANDLE handle_of(const OpenFile& file) {
  return as_handle(file.handle());
}
inline std::intptr_t as_value(HANDLE handle) {
  return reinterpret_cast<std::intptr_t>(handle);
}

SystemError error_from(DWORD error);
SystemError last_error();

// An existing file or folder, shared with other readers and writers.
HANDLE open_existing(const std::wstring& name, DWORD access);

// All of `bytes`, in as many writes as it takes.
Status write_all(HANDLE handle, std::string_view bytes);

}  // namespace hw::windows_files
