/*
 * Walks the output bytes once from the front and turns them into drawing operations. Runs without
 * control bytes become text, and an escape sequence is first split into numbers and a final byte,
 * then matched against the few accepted forms. Nothing is remembered between calls, so a sequence
 * has to arrive whole in one call.
 */
#include "terminal/screen_operations.hpp"

#include <optional>

namespace hw {
namespace {

using Kind = ScreenOperation::Kind;

ScreenOperation of_kind(Kind kind) {
  ScreenOperation operation;
  operation.kind = kind;
  return operation;
}

// A control sequence's parameters and its final byte; `length` counts from the Escape.
struct Sequence {
  std::vector<int> numbers;
  bool private_mode = false;  // ESC[?
  char final = 0;
  std::size_t length = 0;
};

// Reads "ESC [ [?] n;n;... final" at the start of `bytes`.
std::optional<Sequence> read_sequence(std::string_view bytes) {
  if (bytes.size() < 3 || bytes[0] != '\x1b' || bytes[1] != '[') return std::nullopt;
  Sequence s;
  std::size_t at = 2;
  if (bytes[at] == '?') {
    s.private_mode = true;
    ++at;
  }
  int number = 0;
  bool digits = false;
  for (; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c >= '0' && c <= '9') {
      // Checked before the next digit is added, so the number never passes 99999 and cannot
      // overflow.
      if (number > 9999) return std::nullopt;
      number = number * 10 + (c - '0');
      digits = true;
    } else if (c == ';') {
      s.numbers.push_back(number);
      number = 0;
      digits = false;
    } else if (c >= 0x40 && c <= 0x7E) {
      // "ESC[H" leaves the list empty, which later means home; an empty field before a ';' counts
      // as 0.
      if (digits) s.numbers.push_back(number);
      s.final = c;
      s.length = at + 1;
      return s;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// The PC colour whose foreground ansi::set_colour writes as `sgr`.
std::optional<Colour> colour_of(int sgr) {
  // Searches the writer's own mapping backwards, so the colour codes are not listed a second time
  // here.
  for (Colour c = 0; c < 16; ++c) {
    if (ansi::sgr_foreground(c) == sgr) return c;
  }
  return std::nullopt;
}

// The operation a sequence stands for, when it is one the program writes.
std::optional<ScreenOperation> operation_of(const Sequence& s) {
  const std::vector<int>& n = s.numbers;
  if (s.private_mode) {
    if (s.final != 'h' && s.final != 'l') return std::nullopt;
    if (n.size() != 1 || n[0] != 25) return std::nullopt;
    ScreenOperation shown = of_kind(Kind::show_cursor);
    shown.visible = s.final == 'h';
    return shown;
  }
  switch (s.final) {
    case 'J':
      if (n.size() != 1 || n[0] != 2) return std::nullopt;
      return of_kind(Kind::clear);
    case 'H': {
      ScreenOperation placed = of_kind(Kind::place);
      if (n.empty()) return placed;  // home
      if (n.size() != 2 || n[0] < 1 || n[1] < 1) return std::nullopt;
      placed.row = n[0];
      placed.column = n[1];
      return placed;
    }
    case 'm': {
      // ESC[0;FG;40m, or ESC[0;5;FG;40m blinking.
      const bool blinks = n.size() == 4 && n[1] == 5;
      // The size test comes first, so front() and back() never touch an empty list. The colour is
      // next to last in both forms: 31 in 0;31;40 and in 0;5;31;40.
      if ((n.size() != 3 && !blinks) || n.front() != 0 || n.back() != 40) return std::nullopt;
      const std::optional<Colour> c = colour_of(n[n.size() - 2]);
      if (!c) return std::nullopt;
      ScreenOperation coloured = of_kind(Kind::colour);
      coloured.colour = static_cast<Colour>(*c + (blinks ? colour::blink : 0));
      return coloured;
    }
    default:
      return std::nullopt;
  }
}

bool is_control(char c) {
  // Without the cast, bytes from 0x80 up could be negative as char and pass for control bytes; as
  // it is, UTF-8 text stays whole.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

// The text operations point into `bytes`, so its storage must outlive the returned list.
std::vector<ScreenOperation> screen_operations(std::string_view bytes) {
  std::vector<ScreenOperation> operations;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::string_view rest = bytes.substr(at);
    if (!is_control(rest[0])) {
      std::size_t end = 0;
      while (end < rest.size() && !is_control(rest[end])) ++end;
      ScreenOperation text = of_kind(Kind::text);
      text.text = rest.substr(0, end);
      operations.push_back(text);
      at += end;
    } else if (rest.starts_with(ansi::new_line)) {
      operations.push_back(of_kind(Kind::new_line));
      at += ansi::new_line.size();
    } else if (const std::optional<Sequence> s = read_sequence(rest)) {
      if (const std::optional<ScreenOperation> operation = operation_of(*s)) {
        operations.push_back(*operation);
      }
      // Skips the whole sequence even when it stands for no operation, so its parameters are not
      // taken for text.
      at += s->length;
    } else {
      ++at;  // a control byte of no sequence the program writes
    }
  }
  return operations;
}

std::uint16_t console_attribute(Colour c) {
  // The remainder takes off the blink amount that operation_of added.
  return static_cast<std::uint16_t>(c % colour::blink);
}

}  // namespace hw
