// The Windows system's answers to the search: the environment, the registry, folders listed
// with FindFirstFileExW, small files read through handles that share everything.
#include <windows.h>

#include <algorithm>

#include "installs/install_search.hpp"
#include "text/wide_text_windows.hpp"

namespace hw::installs {
namespace {

// A folder with more entries than this is not refused: look() returns the first 65536 and leaves
// out the rest.
constexpr std::size_t most_entries = 1 << 16;

// Owns one handle and closes it at the end of its scope, so early returns need no clean-up. The
// test is against INVALID_HANDLE_VALUE because CreateFileW reports failure with that, not with
// null. Copying is deleted so that no handle is closed twice.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Sharing reads, writes and deletes lets this open succeed beside programs already using the path,
// and lets them go on. OPEN_EXISTING means nothing is ever created.
HANDLE open_for_looking(const std::string& path, DWORD access, DWORD flags) {
  return CreateFileW(text::widen(path).c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     flags, nullptr);
}

class WindowsView : public SystemView {
 public:
  std::optional<std::string> value(Hive hive, std::string_view key,
                                   std::string_view name) const override {
    const HKEY root = hive == Hive::local_machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const std::wstring wide_key = text::widen(key);
    const std::wstring wide_name = text::widen(name);
    // Asked twice: first with no buffer for the size in bytes, then for the text. A value that
    // outgrows the buffer between the calls fails the second one and counts as missing.
    DWORD bytes = 0;
    if (RegGetValueW(root, wide_key.c_str(), wide_name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr,
                     &bytes) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    // Bytes become wide characters, with one to spare. For "C:\GOG" the first call gives 14 bytes
    // (6 characters and the end), so the buffer has 8 characters and the second call is offered 16
    // bytes.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(root, wide_key.c_str(), wide_name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(),
                     &bytes) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    // Cut at the first null, since the buffer is longer than the text; the 8 characters above
    // become 6.
    text.resize(wcsnlen(text.c_str(), text.size()));
    if (text.empty()) return std::nullopt;
    return text::narrow(text);
  }

  std::vector<std::string> subkeys(Hive hive, std::string_view key) const override {
    const HKEY root = hive == Hive::local_machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY opened = nullptr;
    std::vector<std::string> names;
    if (RegOpenKeyExW(root, text::widen(key).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
      return names;
    }
    wchar_t name[256];  // the longest a key's name can be, and its end
    for (DWORD i = 0;; ++i) {
      // Set anew on each turn, because the call replaces the room offered with the length of the
      // name it found, its end not counted.
      DWORD length = 256;
      // Running out of subkeys ends the loop here, and so does any other failure; the names
      // gathered so far are kept.
      if (RegEnumKeyExW(opened, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS) {
        break;
      }
      names.push_back(text::narrow(std::wstring_view(name, length)));
    }
    RegCloseKey(opened);
    return names;
  }

  std::optional<std::string> environment(std::string_view name) const override {
    const std::wstring wide = text::widen(name);
    const DWORD size = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    // The size counts the terminating null, so 0 is an unset variable and 1 an empty one; both
    // count as missing.
    if (size <= 1) return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD got = GetEnvironmentVariableW(wide.c_str(), value.data(), size);
    // On success the length comes without the null: "C:\Users" gives size 9, then got 8. A result
    // of size or more means the variable grew in between and was not copied.
    if (got == 0 || got >= size) return std::nullopt;
    value.resize(got);
    return text::narrow(value);
  }

  std::optional<FolderLook> look(const std::string& path) const override {
    FolderLook look;
    {
      // The folder itself, for its identity; a link to a folder is followed.
      const Handle folder(open_for_looking(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
      // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, but it opens plain
      // files too, hence the attribute test below.
      BY_HANDLE_FILE_INFORMATION facts{};
      if (folder.get() == INVALID_HANDLE_VALUE ||
          !GetFileInformationByHandle(folder.get(), &facts) ||
          (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return std::nullopt;
      }
      // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
      // The volume's number is kept beside the index because an index is unique only within its
      // volume.
      look.identity = {
          facts.dwVolumeSerialNumber,
          (static_cast<std::uint64_t>(facts.nFileIndexHigh) << 32) | facts.nFileIndexLow};
    }
    WIN32_FIND_DATAW found{};
    // A drive's root already ends in its separator: "C:\" becomes "C:\*", and "C:\Games" becomes
    // "C:\Games\*".
    const std::wstring pattern = text::widen(path + (path.ends_with('\\') ? "*" : "\\*"));
    // Not held in a Handle: a search handle must be closed with FindClose, not CloseHandle.
    const HANDLE search =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    // The first entry is already in `found`, so the test comes last; `continue` jumps to that test
    // and so still moves to the next entry.
    do {
      const std::wstring_view name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      if (look.entries.size() == most_entries) break;
      const DWORD attributes = found.dwFileAttributes;
      const EntryKind kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::folder
                             : (attributes & FILE_ATTRIBUTE_DEVICE) != 0  ? EntryKind::other
                                                                          : EntryKind::file;
      look.entries.push_back({text::narrow(name), kind});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return look;
  }

  bool is_file(const std::string& path) const override {
    const DWORD attributes = GetFileAttributesW(text::widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
  }

  // An empty file gives an empty string, while one that is missing, over the limit or unreadable
  // gives nothing. The size is taken once, so text added during the read is left out.
  std::optional<std::string> read_text(const std::string& path, std::size_t limit) const override {
    const Handle file(open_for_looking(path, GENERIC_READ, FILE_ATTRIBUTE_NORMAL));
    LARGE_INTEGER size{};
    // Only a file on a disk: never a pipe or a device that could keep the read waiting.
    if (file.get() == INVALID_HANDLE_VALUE || GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > limit) {
      return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
      DWORD read = 0;
      // ReadFile counts in a DWORD, narrower than size_t on 64-bit systems, so each read asks for
      // at most 1 MiB: a file of 2.5 MiB takes reads of 1, 1 and 0.5.
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(text.size() - got, 1 << 20));
      if (!ReadFile(file.get(), text.data() + got, want, &read, nullptr)) return std::nullopt;
      // The file ended before its measured size, having shrunk since; the resize below drops the
      // unfilled nulls.
      if (read == 0) break;
      got += read;
    }
    text.resize(got);
    return text;
  }
};

}  // namespace

// The POSIX source defines this function and find_installs too, so a program can link only one of
// the two files.
std::unique_ptr<SystemView> system_view_here() {
  return std::make_unique<WindowsView>();
}

SearchResult find_installs(const SystemView& system) {
  return find_windows_installs(system);
}

}  // namespace hw::installs
