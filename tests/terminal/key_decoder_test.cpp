// The key decoder: bytes from the terminal in, whole keys out.
#include "terminal/key_decoder.hpp"
#include "support/key_names.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hw {
namespace {

using namespace test::keys;

// Parameter bytes: "111..." and "1;1;1;...".
std::string ones(std::size_t n) {
  return std::string(n, '1');
}
std::string parameters(std::size_t n) {
  std::string p;
  for (std::size_t i = 0; i < n; ++i) p += i % 2 == 0 ? '1' : ';';
  return p;
}

// In a list of reads, this one stands for escape_timeout passing with no byte.
const std::string timeout;

struct DecodeCase {
  const char* label;
  std::vector<std::string> reads;  // what each read() from the terminal gave, or `timeout`
  std::vector<Key> keys;
  bool left_pending = false;  // bytes still wait for more at the end
};

std::vector<Key> decode(const DecodeCase& c) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (const std::string& bytes : c.reads) {
    if (bytes.empty()) {
      if (std::optional<Key> key = decoder.expire()) keys.push_back(std::move(*key));
      continue;
    }
    for (Key& key : decoder.feed(bytes)) keys.push_back(std::move(key));
  }
  EXPECT_EQ(decoder.pending(), c.left_pending);
  return keys;
}

// Renders a key readably for a failure message: "\x1b[A" as "ESC[A".
std::string shown(const std::vector<Key>& keys) {
  std::string s;
  for (const Key& key : keys) {
    s += '<';
    for (unsigned char c : key) {
      if (c == 0x1b) {
        s += "ESC";
      } else if (c < 0x20 || c >= 0x7f) {
        static constexpr char hex[] = "0123456789ABCDEF";
        s += "\\x";
        s += hex[c >> 4];
        s += hex[c & 15];
      } else {
        s += static_cast<char>(c);
      }
    }
    s += '>';
  }
  return s;
}

// How many bytes fit in a key after "ESC [" or "ESC O".
constexpr std::size_t fit = KeyDecoder::max_key_length - 2;

const std::vector<DecodeCase>& cases() {
  static const std::vector<DecodeCase> table = {
      // Cursor keys in normal mode (CSI) and in application mode (SS3).
      {"Up, CSI", {"\x1b[A"}, {"\x1b[A"}},
      {"Down, CSI", {"\x1b[B"}, {"\x1b[B"}},
      {"Right, CSI", {"\x1b[C"}, {"\x1b[C"}},
      {"Left, CSI", {"\x1b[D"}, {"\x1b[D"}},
      {"Up, SS3", {"\x1bOA"}, {"\x1bOA"}},
      {"Down, SS3", {"\x1bOB"}, {"\x1bOB"}},
      {"Right, SS3", {"\x1bOC"}, {"\x1bOC"}},
      {"Left, SS3", {"\x1bOD"}, {"\x1bOD"}},
      {"Shift+Up", {"\x1b[1;2A"}, {"\x1b[1;2A"}},
      // Older terminals put the modifier into an SS3 sequence; its letter must not get loose.
      {"Ctrl+Up, SS3 with a modifier", {"\x1bO5A"}, {"\x1bO5A"}},
      {"Shift+F1, SS3 with modifiers", {"\x1bO2P\x1bO1;2P"}, {"\x1bO2P", "\x1bO1;2P"}},
      {"SS3 with a modifier, split", {"\x1bO", "5", "A"}, {"\x1bO5A"}},
      {"SS3 broken by Escape", {"\x1bO5\x1bOA"}, {"\x1bO5", "\x1bOA"}},
      {"Home and End, CSI", {"\x1b[H\x1b[F"}, {"\x1b[H", "\x1b[F"}},
      {"Home and End, SS3", {"\x1bOH\x1bOF"}, {"\x1bOH", "\x1bOF"}},
      {"Home and End, ~ forms",
       {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~"},
       {"\x1b[1~", "\x1b[4~", "\x1b[7~", "\x1b[8~"}},
      {"Insert, Delete, Page Up, Page Down",
       {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"},
       {"\x1b[2~", "\x1b[3~", "\x1b[5~", "\x1b[6~"}},
      // Function keys.
      {"F1-F4, SS3", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {"\x1bOP", "\x1bOQ", "\x1bOR", "\x1bOS"}},
      {"F1-F4, ~ forms",
       {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~"},
       {"\x1b[11~", "\x1b[12~", "\x1b[13~", "\x1b[14~"}},
      {"F5-F12",
       {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"},
       {"\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~", "\x1b[23~",
        "\x1b[24~"}},
      {"Ctrl+F1", {"\x1b[1;5P"}, {"\x1b[1;5P"}},
      {"F1-F5, Linux console",
       {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"},
       {"\x1b[[A", "\x1b[[B", "\x1b[[C", "\x1b[[D", "\x1b[[E"}},
      // Alt+key is Escape and the key in one.
      {"Alt+a", {alt('a')}, {alt('a')}},
      {"Alt+E", {alt('E')}, {alt('E')}},
      {"Alt+1", {alt('1')}, {alt('1')}},
      {"Alt+é", {"\x1b\xc3\xa9"}, {"\x1b\xc3\xa9"}},
      // Escape on its own.
      {"lone Escape waits", {"\x1b"}, {}, true},
      {"lone Escape after the timeout", {"\x1b", timeout}, {"\x1b"}},
      {"Escape twice", {"\x1b\x1b", timeout}, {"\x1b", "\x1b"}},
      {"Escape, then Up", {"\x1b\x1b[A"}, {"\x1b", "\x1b[A"}},
      {"Escape after the timeout, then a key", {"\x1b", timeout, "1"}, {"\x1b", "1"}},
      {"Escape and a key before the timeout", {"\x1b", "1"}, {alt('1')}},
      {"a timeout with nothing held", {"x", timeout, timeout}, {"x"}},
      {"incomplete CSI after the timeout", {"\x1b[", timeout}, {"\x1b["}},
      {"incomplete SS3 after the timeout", {"\x1bO", timeout}, {"\x1bO"}},
      {"CSI broken by Enter", {"\x1b[1\r"}, {"\x1b[1", "\r"}},
      {"CSI broken by Escape", {"\x1b[2\x1b[B"}, {"\x1b[2", "\x1b[B"}},
      // However long a sequence runs, it is one key and its final letter stays inside it; past
      // max_key_length its bytes are dropped.
      {"a CSI of exactly the longest key",
       {"\x1b[" + ones(fit - 1) + "A"},
       {"\x1b[" + ones(fit - 1) + "A"}},
      {"a CSI one byte too long", {"\x1b[" + ones(fit) + "A"}, {"\x1b[" + ones(fit)}},
      {"a runaway CSI, then a key", {"\x1b[" + ones(40) + "A1"}, {"\x1b[" + ones(fit), "1"}},
      {"a runaway CSI broken off by Enter",
       {"\x1b[" + ones(40) + "\r"},
       {"\x1b[" + ones(fit), "\r"}},
      {"a runaway SS3", {"\x1bO" + std::string(40, ';') + "A"}, {"\x1bO" + std::string(fit, ';')}},
      {"an endless CSI ends at the timeout",
       {"\x1b[", parameters(100000), parameters(100000), timeout},
       {"\x1b[" + parameters(fit)}},
      // Characters.
      {"1e in one read", {"1e"}, {"1", "e"}},
      {"typed ahead around Up", {"a\x1b[Ab"}, {"a", "\x1b[A", "b"}},
      {"blank", {" "}, {" "}},
      {"2-byte UTF-8", {"\xc3\xa9"}, {"\xc3\xa9"}},
      {"3-byte UTF-8", {"\xe2\x82\xac"}, {"\xe2\x82\xac"}},
      {"4-byte UTF-8", {"\xf0\x9f\x98\x80"}, {"\xf0\x9f\x98\x80"}},
      {"UTF-8 then ASCII", {std::string("\xc3\xa9") + "E"}, {"\xc3\xa9", "E"}},
      {"stray continuation byte", {std::string("\xa9") + "A"}, {"\xa9", "A"}},
      {"bytes that lead nothing", {"\xc0\xff"}, {"\xc0", "\xff"}},
      {"incomplete UTF-8 broken by ASCII", {std::string("\xe2\x82") + "A"}, {"\xe2\x82", "A"}},
      {"incomplete UTF-8 after the timeout", {"\xf0\x9f", timeout}, {"\xf0\x9f"}},
      // A sequence split across reads is still one key.
      {"Up split after ESC", {"\x1b", "[A"}, {"\x1b[A"}},
      {"Up split after [", {"\x1b[", "A"}, {"\x1b[A"}},
      {"F5 split in three", {"\x1b", "[1", "5~"}, {"\x1b[15~"}},
      {"Linux F1 split", {"\x1b[", "[", "A"}, {"\x1b[[A"}},
      {"3-byte UTF-8 split", {"\xe2", "\x82\xac"}, {"\xe2\x82\xac"}},
      // Control bytes are one-byte keys.
      {"Enter", {"\r"}, {"\r"}},
      {"line feed", {"\n"}, {"\n"}},
      {"Tab", {"\t"}, {"\t"}},
      {"Backspace", {"\x7f"}, {"\x7f"}},
      {"Ctrl+H and Ctrl+A", {"\x08\x01"}, {"\x08", "\x01"}},
      {"NUL", {std::string(1, '\0')}, {std::string(1, '\0')}},
  };
  return table;
}

TEST(KeyDecoder, TurnsBytesIntoWholeKeys) {
  for (const DecodeCase& c : cases()) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(shown(decode(c)), shown(c.keys));
  }
}

// However the terminal cuts the bytes into reads, the keys are the same as long as no timeout
// falls inside a key.
TEST(KeyDecoder, GivesTheSameKeysWhenEveryByteArrivesAlone) {
  for (const DecodeCase& c : cases()) {
    SCOPED_TRACE(c.label);
    DecodeCase bytewise = c;
    bytewise.reads.clear();
    for (const std::string& read : c.reads) {
      if (read == timeout) bytewise.reads.push_back(timeout);
      for (char byte : read) bytewise.reads.emplace_back(1, byte);
    }
    EXPECT_EQ(shown(decode(bytewise)), shown(c.keys));
  }
}

}  // namespace
}  // namespace hw
