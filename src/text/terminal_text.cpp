/*
 * Turns arbitrary bytes into text a terminal can show, in one pass from left to right. printable
 * deals with ASCII itself and asks sequence_length about bytes from 0x80 up: a valid sequence is
 * copied whole, while a bad one costs a single escaped byte before the scan goes on.
 * printable_path only chooses how backslashes come out.
 */
#include "text/terminal_text.hpp"

#include <cstddef>

namespace hw::text {
namespace {

// Past the end this gives 0x100, which fails the range checks below, so a sequence cut short needs
// no length test of its own.
unsigned byte_at(std::string_view bytes, std::size_t at) {
  return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0x100;
}

bool continues(unsigned byte) {
  return byte >= 0x80 && byte <= 0xBF;
}

// The length of the valid UTF-8 sequence at `at` that is no C1 control; 0 when there is none.
// The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
std::size_t sequence_length(std::string_view bytes, std::size_t at) {
  const unsigned lead = byte_at(bytes, at);
  const unsigned second = byte_at(bytes, at + 1);
  if (lead >= 0xC2 && lead <= 0xDF) {
    // U+0080 to U+009F are the C1 controls.
    return continues(second) && !(lead == 0xC2 && second < 0xA0) ? 2 : 0;
  }
  unsigned low = 0x80;
  unsigned high = 0xBF;
  std::size_t length = 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 A0 80 is U+0800, the first code point that needs three bytes; E0 9F BF would be an
    // overlong U+07FF.
    if (lead == 0xE0) low = 0xA0;
    // ED A0 80 would be U+D800, the first surrogate.
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!continues(byte_at(bytes, at + i))) return 0;
  }
  return length;
}

void escape(std::string& out, unsigned byte) {
  constexpr char digits[] = "0123456789abcdef";
  switch (byte) {
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      out += "\\x";
      out += digits[byte >> 4];
      out += digits[byte & 0xF];
  }
}

}  // namespace

std::string printable(std::string_view bytes, Backslash backslash) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const unsigned byte = byte_at(bytes, at);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        escape(out, byte);
      } else if (byte == '\\' && backslash == Backslash::escaped) {
        out += "\\\\";
      } else {
        out += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    const std::size_t length = sequence_length(bytes, at);
    if (length == 0) {
      escape(out, byte);
      // Only the lead is used up: in E2 41 the E2 becomes "\xe2" and the 41 is still read as "A".
      ++at;
      continue;
    }
    out.append(bytes.substr(at, length));
    at += length;
  }
  return out;
}

std::string printable_path(std::string_view path) {
  return printable(path, path.starts_with('/') ? Backslash::escaped : Backslash::kept);
}

}  // namespace hw::text
