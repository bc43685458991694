// Key events of the Windows console become the keys a POSIX terminal sends for the same keys.
#include "terminal/console_key_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hw::test {
namespace {

namespace k = console_keys;

// The repeat count is fixed at 1 here; a case that needs a key let go or held down builds its
// event by hand. A character of 0 marks a key that types nothing, so only its virtual key can tell
// what it is.
ConsoleKeyEvent down(std::uint16_t virtual_key, char16_t character = 0,
                     std::uint32_t modifiers = 0) {
  return ConsoleKeyEvent{true, 1, virtual_key, character, modifiers};
}

// One reader takes all the events of a case, because a character may need two of them: the first
// half has to be remembered until the second comes. A new reader for each call keeps a half from
// leaking into the next case.
std::vector<Key> keys_of(const std::vector<ConsoleKeyEvent>& events) {
  ConsoleKeyReader reader;
  std::vector<Key> keys;
  for (const ConsoleKeyEvent& event : events) reader.take(event, keys);
  return keys;
}

// Every key without a character is one key of several bytes, as xterm sends it, so its letters
// never reach a menu; characters are their UTF-8.
TEST(ConsoleKeys, EachKeyIsWhatATerminalSends) {
  // Windows reports AltGr as right Alt with left Ctrl, so this pair must give the bare character,
  // without the Escape that Alt alone puts before it.
  constexpr std::uint32_t ctrl = k::left_ctrl, alt = k::left_alt,
                          altgr = k::right_alt | k::left_ctrl;
  // In xterm's sequences the modifier parameter is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl,
  // hence 5 in Ctrl+Up and 2 in Shift+F1. The halves 0xD83D and 0xDE80 make 0x10000 + (0x3D << 10)
  // + 0x280 = U+1F680, four bytes in UTF-8. A half without its pair becomes U+FFFD, ahead of the
  // key that broke it off.
  const struct {
    const char* label;
    std::vector<ConsoleKeyEvent> events;
    std::vector<Key> keys;
  } cases[] = {
      {"a letter", {down('A', u'a')}, {"a"}},
      {"a capital", {down('A', u'A', k::shift)}, {"A"}},
      {"Up", {down(k::up)}, {"\x1b[A"}},
      {"Down, Right, Left",
       {down(k::down), down(k::right), down(k::left)},
       {"\x1b[B", "\x1b[C", "\x1b[D"}},
      {"Home and End", {down(k::home), down(k::end)}, {"\x1b[H", "\x1b[F"}},
      {"Insert, Delete, Page Up, Page Down",
       {down(k::insert), down(k::del), down(k::page_up), down(k::page_down)},
       {"\x1b[2~", "\x1b[3~", "\x1b[5~", "\x1b[6~"}},
      {"F1 and F4", {down(k::f1), down(k::f1 + 3)}, {"\x1bOP", "\x1bOS"}},
      {"F5, F10, F11, F12",
       {down(k::f1 + 4), down(k::f1 + 9), down(k::f1 + 10), down(k::f12)},
       {"\x1b[15~", "\x1b[21~", "\x1b[23~", "\x1b[24~"}},
      {"Ctrl+Up", {down(k::up, 0, ctrl)}, {"\x1b[1;5A"}},
      {"Shift+F1", {down(k::f1, 0, k::shift)}, {"\x1b[1;2P"}},
      {"Ctrl+Delete", {down(k::del, 0, k::right_ctrl)}, {"\x1b[3;5~"}},
      {"Alt+x", {down('X', u'x', alt)}, {"\x1bx"}},
      {"AltGr+Q, the at sign of a German keyboard", {down('Q', u'@', altgr)}, {"@"}},
      {"Ctrl+A", {down('A', 0x01, ctrl)}, {"\x01"}},
      {"Enter, Tab, Escape",
       {down(0x0D, u'\r'), down(0x09, u'\t'), down(0x1B, 0x1B)},
       {"\r", "\t", "\x1b"}},
      {"Backspace", {down(k::backspace, 0x08)}, {"\x7f"}},
      {"an accented letter", {down(0xDE, u'\u00E9')}, {"\xC3\xA9"}},
      {"a character beyond U+FFFF, as its two halves",
       {down(0, 0xD83D), down(0, 0xDE80)},
       {"\xF0\x9F\x9A\x80"}},
      {"a half without its pair", {down(0, 0xD83D), down('A', u'a')}, {"\xEF\xBF\xBD", "a"}},
      {"Shift, Ctrl and Caps Lock on their own",
       {down(0x10, 0, k::shift), down(0x11, 0, ctrl), down(0x14)},
       {}},
      {"a key let go", {ConsoleKeyEvent{false, 1, 'A', u'a', 0}}, {}},
      {"a key held down", {ConsoleKeyEvent{true, 3, 'A', u'a', 0}}, {"a", "a", "a"}},
      {"Alt and digits on the number pad, the character as Alt is let go",
       {down(k::alt, 0, alt), ConsoleKeyEvent{false, 1, k::alt, u'\u00FC', 0}},
       {"\xC3\xBC"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Comparing whole lists also catches a sequence split into several keys, or a key from an
    // event that should give none.
    EXPECT_EQ(keys_of(c.events), c.keys);
  }
}

}  // namespace
}  // namespace hw::test
