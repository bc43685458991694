// A name from outside the program (a folder, the state or data home, an argument) whose bytes
// would drive the terminal reaches standard output and standard error only escaped: through the
// built program, over every command that names a folder or the record.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "sample_missions.hpp"
#include "support/run_program.hpp"
#include "support/temporary_folder.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

// The clipboard-setting sequence, a tab, a newline, a C1 control, a lone lead byte before ESC \,
// and bytes that are no UTF-8.
const std::string hostile =
    "TIE \x1b]52;c;b3duZWQ=\x07 tab\there\nline \xc2\x9b"
    "2J \xf0\x1b\\ bad\xff\xc3";
// What the clipboard sequence becomes: its text, never its bytes.
const std::string escaped_mark = "\\x1b]52;c;";

// Where `bytes` first holds a control byte (other than a line's end), a C1 control or a byte
// that is no part of well-formed UTF-8; npos when nowhere.
std::size_t first_unsafe(std::string_view bytes) {
  const auto at = [&](std::size_t i) {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
  };
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned lead = at(i);
    if (lead < 0x80) {
      if ((lead < 0x20 && lead != '\n') || lead == 0x7F) return i;
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return i;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((at(i + k) & 0xC0) != 0x80) return i;
      code = (code << 6) | (at(i + k) & 0x3F);
    }
    const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
        (code >= 0x80 && code <= 0x9F)) {
      return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

// An environment variable set for the child programs while it lives.
class Variable {
 public:
  Variable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~Variable() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A folder of the test's own holding folders of the hostile name.
class HostileFolders {
 public:
  HostileFolders() : root_(make_temporary_folder("hangarwright-names")) {
    fs::create_directories(empty());
    fs::create_directories(missions());
    (void)sample::write_sample_missions(missions());
    // A record's path that cannot be read: a folder where the file should be.
    fs::create_directories(broken_state() / "hangarwright" / "changes.tsv");
    fs::permissions(broken_state() / "hangarwright", fs::perms::owner_all);
    // A record with a line that is not one, so reading it names the record.
    fs::create_directories(state() / "hangarwright");
    fs::permissions(state() / "hangarwright", fs::perms::owner_all);
    write_file(state() / "hangarwright" / "changes.tsv", "not a line of the record\n");
    fs::permissions(state() / "hangarwright" / "changes.tsv",
                    fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(data());
  }
  ~HostileFolders() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  HostileFolders(const HostileFolders&) = delete;
  HostileFolders& operator=(const HostileFolders&) = delete;

  fs::path empty() const { return root_ / ("empty " + hostile); }
  fs::path missions() const { return root_ / ("missions " + hostile); }
  fs::path absent() const { return root_ / ("absent " + hostile); }
  fs::path broken_state() const { return root_ / ("broken state " + hostile); }
  fs::path state() const { return root_ / ("state " + hostile); }
  fs::path data() const { return root_ / ("data " + hostile); }

 private:
  fs::path root_;
};

TEST(NamesOnTerminal, NoControlByteOrBrokenUtf8ReachesOutputOrError) {
  const HostileFolders folders;
  const std::string empty = folders.empty().string();
  const std::string missions = folders.missions().string();
  struct Case {
    std::string what;
    std::vector<std::string> arguments;
    std::string state;  // XDG_STATE_HOME; the tests' own when empty
    std::string data;   // XDG_DATA_HOME, where the search looks first; the tests' own when empty
    std::string in;     // the folder it starts in; the test's when empty
  };
  const std::string broken = folders.broken_state().string();
  const std::string state = folders.state().string();
  const std::string data = folders.data().string();
  const Case cases[] = {
      {"menus, -C without the game's files", {"-C", empty}, "", "", ""},
      {"--restore-defaults without the game's files",
       {"-C", empty, "--restore-defaults"},
       "",
       "",
       ""},
      {"a -C folder that is not there", {"-C", folders.absent().string(), "--list"}, "", "", ""},
      {"menus, started where nothing is, the search's places", {}, "", data, empty},
      {"--find, where it looked", {"--find"}, "", data, ""},
      {"menus, a record that cannot be read", {"-C", missions}, broken, "", ""},
      {"--undo, a record that cannot be read", {"-C", missions, "--undo"}, broken, "", ""},
      {"--restore-defaults, a record that cannot be read",
       {"-C", missions, "--restore-defaults"},
       broken,
       "",
       ""},
      {"--history, a record that cannot be read", {"-C", missions, "--history"}, broken, "", ""},
      {"--history, a line skipped and the record named",
       {"-C", missions, "--history"},
       state,
       "",
       ""},
      {"--undo with nothing to undo", {"-C", missions, "--undo"}, "", "", ""},
      {"--redo with nothing to redo", {"-C", missions, "--redo"}, "", "", ""},
      {"set, without the game's files", {"-C", empty, "set", "B1M1", "defender"}, "", "", ""},
      {"set, a record that cannot be read",
       {"-C", missions, "set", "B1M1", "defender"},
       broken,
       "",
       ""},
      {"set, a target that names no mission",
       {"-C", missions, "set", hostile, "B1M1", "defender"},
       "",
       "",
       ""},
      {"set, a craft of no name", {"-C", missions, "set", "B1M1", hostile}, "", "", ""},
      {"randomize, a seed that is no number",
       {"-C", missions, "randomize", "--campaign", "--seed", hostile},
       "",
       "",
       ""},
      {"an unknown option", {"--" + hostile}, "", "", ""},
      {"an unexpected argument", {"--list", hostile}, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Variable> state_home, data_home;
    if (!c.state.empty()) state_home.emplace("XDG_STATE_HOME", c.state);
    if (!c.data.empty()) data_home.emplace("XDG_DATA_HOME", c.data);
    const fs::path previous = fs::current_path();
    if (!c.in.empty()) fs::current_path(c.in);
    const ProgramResult r = run_program(HANGARWRIGHT_BINARY, c.arguments);
    fs::current_path(previous);
    EXPECT_NE(r.status, -1);
    EXPECT_EQ(first_unsafe(r.out), std::string::npos) << r.out;
    EXPECT_EQ(first_unsafe(r.err), std::string::npos) << r.err;
    // The name was told, as its escapes.
    EXPECT_NE((r.out + r.err).find(escaped_mark), std::string::npos) << r.out << r.err;
  }
}

// The checker itself: it finds what it is there to find.
TEST(NamesOnTerminal, TheCheckFindsEveryKindOfUnsafeByte) {
  EXPECT_EQ(first_unsafe("plain \xc3\xa4 \xe2\x80\xa6 \xf0\x9f\x9a\x80 line\n"), std::string::npos);
  for (const std::string bad : {"\x1b", "\t", "\r", "\x7f", "\xc2\x9b", "\xff", "\xc3", "\xc0\xaf",
                                "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf0\x1b"}) {
    EXPECT_EQ(first_unsafe("ok " + bad + " ok"), 3u) << bad;
  }
}

}  // namespace
}  // namespace hw::test
