// Runs the whole program from the main menu on a folder of the 60 generated missions, with keys
// decoded from the input, and checks:
// - it neither crashes nor hangs: every screen takes a key before the next one is shown, and
//   nothing but running out of keys ends it early;
// - a mission byte is written only after the last "Proceed with change (Y/N):" was answered "Y" or
//   "y", before that change's "Changes Written!" and on the same screen; "Changes Written!" is
//   shown only then;
// - afterwards every file is as it was, except the craft and beam bytes of files written so.
//
// The input: from the front, reads of the terminal, each a header byte (low four bits: one less
// than the number of bytes; bit 4: the escape timeout runs out after them) and those bytes; from
// the back, four bytes for each random draw.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "missions/catalogue.hpp"
#include "program/screen_loop.hpp"
#include "sample_missions.hpp"
#include "shell/console.hpp"
#include "shell/random.hpp"
#include "shell/session.hpp"
#include "support/faulty_files.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/terminal.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

int original_directory = -1;

[[noreturn]] void fail(const std::string& what) {
  // Back out of the mission folder, so libFuzzer writes the crash input where it was asked to.
  if (original_directory >= 0 && ::fchdir(original_directory) != 0) std::perror("fchdir");
  std::fprintf(stderr, "screens_fuzz: %s\n", what.c_str());
  std::abort();
}

constexpr std::string_view confirm_prompt = "Proceed with change (Y/N):";
constexpr std::string_view written_message = "Changes Written!";
// Far more screens than any road through the menus shows in a row without taking a key.
constexpr int screens_without_key_limit = 50;

// What the confirmations shown so far allow.
struct Permission {
  bool prompt_open = false;     // the prompt is shown and not yet answered
  bool writes_allowed = false;  // answered yes, and the change has not ended
  bool any_yes = false;
  std::set<std::string> written;  // files written while allowed
};
Permission permission;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : front_(data), back_(data + size) {}
  bool empty() const { return front_ == back_; }
  std::string_view take_front(std::size_t n) {
    n = std::min(n, static_cast<std::size_t>(back_ - front_));
    const std::string_view bytes(reinterpret_cast<const char*>(front_), n);
    front_ += n;
    return bytes;
  }
  std::uint32_t take_back_word() {
    std::uint32_t word = 0;
    for (int i = 0; i < 4 && back_ != front_; ++i) word = (word << 8) | *--back_;
    return word;
  }

 private:
  const std::uint8_t* front_;
  const std::uint8_t* back_;
};

class InputRandom final : public hw::RandomSource {
 public:
  explicit InputRandom(Input& input) : input_(input) {}
  double draw() override { return input_.take_back_word() / 4294967296.0; }  // below 1

 private:
  Input& input_;
};

// Keys come from the input through the real decoder, so escape sequences arrive whole or broken
// as a terminal would send them. Output is only watched for the prompts, not drawn.
class FuzzTerminal final : public hw::Terminal {
 public:
  explicit FuzzTerminal(Input& input) : input_(input) {}

  void write(std::string_view bytes) override {
    if (bytes.find(confirm_prompt) != std::string_view::npos) {
      permission.prompt_open = true;
      permission.writes_allowed = false;
    }
    if (bytes.find(written_message) != std::string_view::npos) {
      if (!permission.writes_allowed) fail("\"Changes Written!\" shown without a yes");
      permission.writes_allowed = false;
    }
  }

  void start_screen() override {
    permission.writes_allowed = false;  // a change never goes on into another screen
    if (++screens_without_key_ > screens_without_key_limit) {
      fail("screens follow one another without taking a key");
    }
  }

  hw::Key wait_key() override {
    while (keys_.empty()) {
      if (input_.empty()) {
        if (std::optional<hw::Key> key = decoder_.expire()) {
          keys_.push_back(std::move(*key));
          break;
        }
        throw hw::EndOfInput();
      }
      read_once();
    }
    return hand_out();
  }

 private:
  void read_once() {
    const std::string_view header = input_.take_front(1);
    const auto h = static_cast<unsigned char>(header[0]);
    for (hw::Key& key : decoder_.feed(input_.take_front((h & 0x0Fu) + 1))) {
      keys_.push_back(std::move(key));
    }
    if ((h & 0x10u) != 0) {
      if (std::optional<hw::Key> key = decoder_.expire()) keys_.push_back(std::move(*key));
    }
  }

  hw::Key hand_out() {
    hw::Key key = std::move(keys_.front());
    keys_.pop_front();
    screens_without_key_ = 0;
    // The prompt takes only these keys, so the first of them after it is its answer.
    if (permission.prompt_open && key.size() == 1 &&
        std::string_view("YyNn").find(key[0]) != std::string_view::npos) {
      permission.prompt_open = false;
      permission.writes_allowed = key[0] == 'Y' || key[0] == 'y';
      permission.any_yes = permission.any_yes || permission.writes_allowed;
    }
    return key;
  }

  Input& input_;
  hw::KeyDecoder decoder_;
  std::deque<hw::Key> keys_;
  int screens_without_key_ = 0;
};

// One mission file, mapped once, so checking it after each input costs a look at its directory
// entry and a comparison in memory: the mapping shows what the program wrote through its own
// descriptors.
struct WatchedFile {
  Bytes pristine;
  int craft_position;  // 1-based; the beam byte is 4 further on
  int fd = -1;
  ino_t inode = 0;
  std::uint8_t* mapped = nullptr;
};

class Folder {
 public:
  Folder() {
    std::string pattern = std::filesystem::temp_directory_path() / "hangarwright-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make the mission folder");
    path_ = pattern;
    hw::sample::write_sample_missions(path_);
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) fail("cannot open the mission folder");
    std::vector<hw::MissionTarget> targets = hw::all_campaign_targets(hw::Edition::sixty_files);
    const std::vector<hw::MissionTarget> chamber =
        hw::all_chamber_targets(hw::Edition::sixty_files);
    targets.insert(targets.end(), chamber.begin(), chamber.end());
    for (const hw::MissionTarget& target : targets) watch(target);
    std::fprintf(stderr, "screens_fuzz: missions in %s\n", path_.c_str());
  }
  ~Folder() {
    for (auto& [name, file] : files_) {
      ::munmap(file.mapped, file.pristine.size());
      ::close(file.fd);
    }
    ::close(fd_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  void enter() const {
    if (::fchdir(fd_) != 0) fail("cannot enter the mission folder");
  }

  // Checks every file against its first state and puts back what was allowed to change.
  void check_and_restore() const {
    check_names();
    for (const auto& [name, file] : files_) {
      struct stat info {};
      if (::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) fail(name + " is gone");
      if (info.st_ino != file.inode) fail(name + " was replaced");
      const std::size_t size = file.pristine.size();
      if (static_cast<std::size_t>(info.st_size) != size) fail(name + " changed its length");
      if (std::memcmp(file.mapped, file.pristine.data(), size) == 0) continue;
      if (permission.written.count(name) == 0) {
        fail(name + (permission.any_yes ? " changed, though not written after a yes"
                                        : " changed with no confirmation answered yes"));
      }
      const auto craft = static_cast<std::size_t>(file.craft_position - 1);
      for (std::size_t i = 0; i < size; ++i) {
        if (file.mapped[i] != file.pristine[i] && i != craft && i != craft + 4) {
          fail(name + " changed at byte " + std::to_string(i + 1) + ", not the craft or beam byte");
        }
      }
      std::memcpy(file.mapped, file.pristine.data(), size);
    }
  }

 private:
  void watch(const hw::MissionTarget& target) {
    const std::string name(target.file_name);
    WatchedFile file;
    file.craft_position = target.craft_position;
    file.fd = ::openat(fd_, name.c_str(), O_RDWR | O_CLOEXEC);
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || info.st_size <= 0) {
      fail("cannot open the sample " + name);
    }
    file.inode = info.st_ino;
    const auto size = static_cast<std::size_t>(info.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file.fd, 0);
    if (mapped == MAP_FAILED) fail("cannot map the sample " + name);
    file.mapped = static_cast<std::uint8_t*>(mapped);
    file.pristine.assign(file.mapped, file.mapped + size);
    files_.emplace(name, std::move(file));
  }

  // No file appeared, none went.
  void check_names() const {
    const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (dir == nullptr) fail("cannot list the mission folder");
    std::size_t count = 0;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      ++count;
      if (files_.count(std::string(name)) == 0) fail("a file appeared: " + std::string(name));
    }
    ::closedir(dir);
    if (count != files_.size()) fail("a mission file is gone");
  }

  std::filesystem::path path_;
  int fd_ = -1;
  std::map<std::string, WatchedFile> files_;
};

Folder* folder = nullptr;
hw::test::FaultyFileSystem* files = nullptr;

int check_file_step(hw::test::FileStep step, std::string_view name) {
  using hw::test::FileStep;
  if (step == FileStep::write) {
    if (!permission.writes_allowed) {
      fail("a write to " + std::string(name) + " without a yes to the last confirmation");
    }
    permission.written.emplace(name);
  }
  return 0;
}

// A crash inside the program happens in the mission folder, which is removed at exit: unless told
// otherwise, libFuzzer writes crash inputs into the directory the run started in.
void default_artifact_prefix(int* argc, char*** argv) {
  const std::string_view flag = "-artifact_prefix=";
  for (int i = 1; i < *argc; ++i) {
    if (std::string_view((*argv)[i]).substr(0, flag.size()) == flag) return;
  }
  static std::string prefix = std::string(flag) + std::filesystem::current_path().string() + "/";
  static std::vector<char*> arguments;
  arguments.assign(*argv, *argv + *argc);
  arguments.push_back(prefix.data());
  arguments.push_back(nullptr);
  *argc += 1;
  *argv = arguments.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  default_artifact_prefix(argc, argv);
  original_directory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (original_directory < 0) fail("cannot open the current directory");
  static Folder missions;
  folder = &missions;
  // Sees every step of the program's files; lets every one through.
  static hw::test::FaultyFileSystem checked;
  checked.before_step = check_file_step;
  files = &checked;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  permission = {};
  Input input(data, size);
  FuzzTerminal terminal(input);
  InputRandom random(input);
  hw::Console console(terminal);
  hw::ChangeRecord record;
  hw::Session session{console, random, record, *files};

  folder->enter();
  try {
    hw::run_screens(session, hw::ScreenId::main_menu);
  } catch (const hw::EndOfInput&) {
    // The keys ran out: the ordinary end of most inputs.
  } catch (const std::exception& error) {
    // Every file is there and sound, so nothing may fail.
    fail(std::string("the program failed: ") + error.what());
  }
  folder->check_and_restore();
  permission = {};  // freed within the run, so libFuzzer sees no leak
  if (::fchdir(original_directory) != 0) fail("cannot go back to the starting directory");
  return 0;
}
