// The window title's bytes: which terminals get them, the folder's name made harmless, and the
// title's words with a long path cut at its front.
#include "terminal/window_title.hpp"

#include <gtest/gtest.h>

#include <string>

#include "program/menus_title.hpp"
#include "support/fake_installs_system.hpp"
#include "support/faulty_files.hpp"
#include "support/mission_folder.hpp"

namespace hw::test {
namespace {

TEST(WindowTitle, GoesToTerminalsThatTakeOne) {
  for (const char* term : {"xterm", "xterm-256color", "xterm-kitty", "tmux-256color", "screen",
                           "screen.xterm-256color", "rxvt-unicode", "alacritty", "foot"}) {
    EXPECT_TRUE(window_title::takes_title(term)) << term;
  }
  for (const char* term : {"linux", "dumb", "vt100", "vt220", "", "ansi", "cons25"}) {
    EXPECT_FALSE(window_title::takes_title(term)) << term;
  }
}

TEST(WindowTitle, ShowsEveryControlCharacterAndBrokenByteAsAnEscape) {
  const std::string start = "\x1b[22;0t\x1b]2;";
  const std::string end = "\x1b\\";
  const struct {
    std::string in, out;
  } cases[] = {
      {"/home/pl\xC3\xA4yer/\xE2\x80\xA6/MISSION", "/home/pl\xC3\xA4yer/\xE2\x80\xA6/MISSION"},
      {"a\x1b]2;owned\x07z", "a\\x1b]2;owned\\x07z"},
      {"tab\there\r\nDEL\x7f", "tab\\there\\r\\nDEL\\x7f"},
      {"C1 \xC2\x9B"
       "31m and NBSP \xC2\xA0",
       "C1 \\xc2\\x9b31m and NBSP \xC2\xA0"},
      {"stray \x80 lead \xC3 end", "stray \\x80 lead \\xc3 end"},
      {"overlong \xC0\x9B \xE0\x80\x9B surrogate \xED\xA0\x80",
       "overlong \\xc0\\x9b \\xe0\\x80\\x9b surrogate \\xed\\xa0\\x80"},
      {"cut short \xE2\x80", "cut short \\xe2\\x80"},
      // A backslash is kept: the folder in a title is already shown as a path is.
      {"x\x1b\\y", "x\\x1b\\y"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(window_title::showing(c.in), start + c.out + end) << c.in;
  }
}

TEST(WindowTitle, NamesWhatTheFolderIsAndCutsALongPathAtItsFront) {
  const std::string dash = " \xE2\x80\x94 ";
  const std::string cut = "\xE2\x80\xA6";
  const struct {
    std::string what, folder, title;
  } cases[] = {
      {"1994 floppy edition", "/home/player/tie/MISSION",
       "hangarwright" + dash + "1994 floppy edition" + dash + "/home/player/tie/MISSION"},
      {"Steam, 1998 Windows edition",
       "/home/player/.local/share/Steam/steamapps/common/STAR WARS TIE Fighter/remastered/MISSION",
       "hangarwright" + dash + "Steam, 1998 Windows edition" + dash + cut + "/remastered/MISSION"},
      {"1995 CD edition", "C:\\Program Files (x86)\\GOG Galaxy\\Games\\TIE Fighter\\MISSION",
       "hangarwright" + dash + "1995 CD edition" + dash + cut +
           "\\GOG Galaxy\\Games\\TIE Fighter\\MISSION"},
      // Forty characters fit whole; a last folder longer than the room is cut inside its name.
      {"", "/" + std::string(39, 'a'), "hangarwright" + dash + "/" + std::string(39, 'a')},
      {"", "/x/" + std::string(45, 'b'), "hangarwright" + dash + cut + std::string(39, 'b')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(menus_title_text(c.what, c.folder), c.title) << c.folder;
  }
}

// The folder's edition is told from the folder holding it as the system view main made shows it.
TEST(WindowTitle, TellsTheEditionThroughTheSystemViewItIsGiven) {
  const MissionFolder folder(true, Edition::thirteen_battles);
  FaultyFileSystem files;
  const std::vector<std::string> names = files.folder_names();
#ifdef _WIN32
  FakeInstallsSystem system(FakeInstallsSystem::Style::windows);
#else
  FakeInstallsSystem system;
#endif
  EXPECT_NE(menus_title(files, system, names, "").find("1995 CD edition"), std::string::npos);
  system.file((folder.path().parent_path() / "TIE95.EXE").string());
  EXPECT_NE(menus_title(files, system, names, "").find("1998 Windows edition"), std::string::npos);
}

}  // namespace
}  // namespace hw::test
