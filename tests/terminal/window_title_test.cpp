// The window title's bytes: which terminals get them, the folder's name made harmless, and the
// title's words with a long path cut at its front.
#include "terminal/window_title.hpp"

#include <gtest/gtest.h>

#include <string>

#include "program/menus_title.hpp"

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

TEST(WindowTitle, ShowsEveryControlCharacterAndBrokenByteAsAQuestionMark) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"/home/pl\xC3\xA4yer/\xE2\x80\xA6/MISSION", "/home/pl\xC3\xA4yer/\xE2\x80\xA6/MISSION"},
      {"a\x1b]2;owned\x07z", "a?]2;owned?z"},
      {"tab\there\r\nDEL\x7f", "tab?here??DEL?"},
      {"C1 \xC2\x9B"
       "31m and NBSP \xC2\xA0",
       "C1 ?31m and NBSP \xC2\xA0"},
      {"stray \x80 lead \xC3 end", "stray ? lead ? end"},
      {"overlong \xC0\x9B \xE0\x80\x9B surrogate \xED\xA0\x80", "overlong ?? ??? surrogate ???"},
      {"cut short \xE2\x80", "cut short ??"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(window_title::printable(c.in), c.out) << c.in;
  }
  EXPECT_EQ(window_title::showing("x\x1b\\y"), "\x1b[22;0t\x1b]2;x?\\y\x1b\\");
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

}  // namespace
}  // namespace hw::test
