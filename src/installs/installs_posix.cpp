// The POSIX system's answers to the search: the environment, folders listed through their
// descriptors, small files read without blocking. There is no registry.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "installs/install_search.hpp"

namespace hw::installs {
namespace {

// A folder of a layout holds a few hundred entries; the bound keeps a huge one from costing
// the search its time.
constexpr std::size_t most_entries = 1 << 16;

int open_read_only(const std::string& path, int flags) {
  int fd = -1;
  do {
    // Never waiting on a pipe, never taking a terminal.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

EntryKind kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return EntryKind::folder;
  if (S_ISREG(mode)) return EntryKind::file;
  return EntryKind::other;
}

EntryKind entry_kind(int folder, const dirent& entry) {
  switch (entry.d_type) {
    case DT_DIR:
      return EntryKind::folder;
    case DT_REG:
      return EntryKind::file;
    case DT_LNK:
    case DT_UNKNOWN: {
      // What a link leads to: the walk cuts loops by the identity of the folder reached.
      struct stat facts {};
      if (::fstatat(folder, entry.d_name, &facts, 0) != 0) return EntryKind::other;
      return kind_of(facts.st_mode);
    }
    default:
      return EntryKind::other;
  }
}

class PosixView : public SystemView {
 public:
  std::optional<std::string> value(Hive, std::string_view, std::string_view) const override {
    return std::nullopt;
  }
  std::vector<std::string> subkeys(Hive, std::string_view) const override { return {}; }

  std::optional<std::string> environment(std::string_view name) const override {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
  }

  std::optional<FolderLook> look(const std::string& path) const override {
    const int fd = open_read_only(path, O_DIRECTORY);
    if (fd < 0) return std::nullopt;
    struct stat facts {};
    DIR* folder = ::fstat(fd, &facts) == 0 ? ::fdopendir(fd) : nullptr;
    if (folder == nullptr) {
      ::close(fd);
      return std::nullopt;
    }
    FolderLook look;
    look.identity = {static_cast<std::uint64_t>(facts.st_dev),
                     static_cast<std::uint64_t>(facts.st_ino)};
    while (const dirent* entry = ::readdir(folder)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (look.entries.size() == most_entries) break;
      look.entries.push_back({std::string(name), entry_kind(fd, *entry)});
    }
    ::closedir(folder);
    return look;
  }

  bool is_file(const std::string& path) const override {
    struct stat facts {};
    return ::stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
  }

  std::optional<std::string> read_text(const std::string& path, std::size_t limit) const override {
    const int fd = open_read_only(path, 0);
    if (fd < 0) return std::nullopt;
    struct stat facts {};
    std::optional<std::string> text;
    if (::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode) &&
        static_cast<std::size_t>(facts.st_size) <= limit) {
      text = read_all(fd, static_cast<std::size_t>(facts.st_size));
    }
    ::close(fd);
    return text;
  }

 private:
  static std::optional<std::string> read_all(int fd, std::size_t size) {
    std::string text(size, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return text;
  }
};

}  // namespace

std::unique_ptr<SystemView> system_view_here() {
  return std::make_unique<PosixView>();
}

SearchResult find_installs(const SystemView& system) {
  return find_posix_installs(system);
}

}  // namespace hw::installs
