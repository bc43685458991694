// Arbitrary bytes through the escaper of names written to a terminal, both ways of showing a
// backslash. What comes out must be valid UTF-8 (no overlong form, surrogate or code point past
// U+10FFFF) holding no C0 control, DEL or C1 control, and each printable character of the input
// must come out as it went in, so the output is never shorter than the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/terminal_text.hpp"

namespace {

void fail(const char* what, std::size_t at) {
  std::fprintf(stderr, "escaped text %s at byte %zu\n", what, at);
  std::abort();
}

// Decodes `text` as strict UTF-8; aborts at the first byte that is not, or at a control.
void check_safe(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    std::uint32_t code = lead;
    if (lead >= 0xF0) {
      length = 4;
      code = lead & 0x07U;
    } else if (lead >= 0xE0) {
      length = 3;
      code = lead & 0x0FU;
    } else if (lead >= 0xC0) {
      length = 2;
      code = lead & 0x1FU;
    } else if (lead >= 0x80) {
      fail("holds a lone continuation byte", at);
    }
    if (at + length > text.size()) fail("ends inside a sequence", at);
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0U) != 0x80U) fail("holds a lead byte without its continuation", at);
      code = (code << 6) | (next & 0x3FU);
    }
    constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length]) fail("holds an overlong form", at);
    if (code >= 0xD800 && code <= 0xDFFF) fail("holds a surrogate", at);
    if (code > 0x10FFFF) fail("holds a code point past U+10FFFF", at);
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F)) fail("holds a control", at);
    at += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const auto backslash : {hw::text::Backslash::escaped, hw::text::Backslash::kept}) {
    const std::string shown = hw::text::printable(bytes, backslash);
    check_safe(shown);
    if (shown.size() < bytes.size()) fail("is shorter than its input", shown.size());
  }
  return 0;
}
