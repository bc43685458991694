// The one escaper of names written to a terminal: printable UTF-8 passes, every other byte reads
// back as an escape, and nothing it returns can steer a terminal.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/terminal_text.hpp"

namespace hw::text {
namespace {

TEST(TerminalText, PassesPrintableUtf8AndEscapesEverythingElse) {
  struct Case {
    const char* what;
    std::string_view bytes;
    std::string_view shown;
  };
  using namespace std::string_view_literals;
  // Several cases sit on both sides of a limit: U+009F is escaped and U+00A0 passes, U+D7FF passes
  // and U+D800 is escaped, U+10FFFF passes and U+110000 is escaped. After a broken lead byte only
  // that byte is consumed, so the ESC behind 0xF0 is still seen and escaped. The sv suffix keeps
  // the embedded NUL, where a plain literal would end the view.
  const Case cases[] = {
      {"plain", "/home/me/GOG Games/TIE Fighter", "/home/me/GOG Games/TIE Fighter"},
      {"two, three and four bytes", "Caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x9A\x80",
       "Caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x9A\x80"},
      {"tab, newline, return", "a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"backslash", "a\\x1b", "a\\\\x1b"},
      {"NUL, ESC and DEL", "a\0b\x1b[2J\x7f"sv, "a\\x00b\\x1b[2J\\x7f"},
      {"C1 control CSI as UTF-8",
       "a\xC2\x9B"
       "2J",
       "a\\xc2\\x9b2J"},
      {"NEL, the last C1", "\xC2\x9F|\xC2\xA0", "\\xc2\\x9f|\xC2\xA0"},
      {"a lead byte swallowing ESC", "\xF0\x1B]52;c;AA\x07", "\\xf0\\x1b]52;c;AA\\x07"},
      {"a lead byte at the end", "ab\xE2\x80", "ab\\xe2\\x80"},
      {"a lone continuation byte", "\x80x\xBF", "\\x80x\\xbf"},
      {"overlong slash and NUL", "\xC0\xAF\xC1\xBF\xE0\x80\xAF\xF0\x80\x80\xAF",
       "\\xc0\\xaf\\xc1\\xbf\\xe0\\x80\\xaf\\xf0\\x80\\x80\\xaf"},
      {"surrogates", "\xED\xA0\x80\xED\xBF\xBF\xED\x9F\xBF",
       "\\xed\\xa0\\x80\\xed\\xbf\\xbf\xED\x9F\xBF"},
      {"past U+10FFFF", "\xF4\x90\x80\x80\xF4\x8F\xBF\xBF\xF5\x80\x80\x80",
       "\\xf4\\x90\\x80\\x80\xF4\x8F\xBF\xBF\\xf5\\x80\\x80\\x80"},
      {"0xFE and 0xFF", "\xFE\xFF", "\\xfe\\xff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(printable(c.bytes), c.shown);
  }
  // With kept, backslashes stay single for paths, while the ESC is still escaped.
  EXPECT_EQ(printable("C:\\Games\\TIE\x1b", Backslash::kept), "C:\\Games\\TIE\\x1b");
}

// Distinct names give distinct lines: the escapes read back to the bytes.
TEST(TerminalText, EscapesReadBackToTheBytes) {
  // Undoes the default form, in which a backslash is doubled; it expects a complete escape after
  // each backslash.
  const auto read_back = [](std::string_view shown) {
    std::string bytes;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] != '\\') {
        bytes += shown[i];
        continue;
      }
      const char kind = shown[++i];
      if (kind == 'x') {
        bytes += static_cast<char>(std::stoi(std::string(shown.substr(i + 1, 2)), nullptr, 16));
        // Steps onto the second hex digit; the loop's own increment then leaves the escape.
        i += 2;
      } else {
        // A kind other than t, n or r stands for itself, which turns a doubled backslash back into
        // one.
        bytes += kind == 't' ? '\t' : kind == 'n' ? '\n' : kind == 'r' ? '\r' : kind;
      }
    }
    return bytes;
  };
  std::string every_pair;
  for (int first = 0; first < 256; ++first) {
    // The second bytes mix NUL, ESC, a letter, the backslash, continuation bytes, a lead byte and
    // 0xFF, so each first byte meets both valid and broken followers: 0xC2 with 0x9B is escaped,
    // with 0xA0 it passes.
    for (const int second : {0x00, 0x1B, 0x41, 0x5C, 0x80, 0x9B, 0xA0, 0xBF, 0xC2, 0xFF}) {
      every_pair += static_cast<char>(first);
      every_pair += static_cast<char>(second);
    }
  }
  EXPECT_EQ(read_back(printable(every_pair)), every_pair);
}

}  // namespace
}  // namespace hw::text
