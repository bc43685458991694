#include "terminal/console_key_events.hpp"

#include <string>

namespace hw {
namespace {

namespace k = console_keys;

// xterm's way of naming modifiers in a sequence: 1 plus Shift 1, Alt 2, Ctrl 4.
int modifier_number(std::uint32_t modifiers) {
  int number = 1;
  if ((modifiers & k::shift) != 0) number += 1;
  if ((modifiers & (k::left_alt | k::right_alt)) != 0) number += 2;
  if ((modifiers & (k::left_ctrl | k::right_ctrl)) != 0) number += 4;
  return number;
}

// "ESC [ A", or "ESC [ 1 ; 5 A" with Ctrl.
Key cursor_key(char final, int modifier) {
  if (modifier == 1) return std::string("\x1b[") + final;
  return "\x1b[1;" + std::to_string(modifier) + final;
}

// "ESC [ 3 ~", or "ESC [ 3 ; 5 ~" with Ctrl.
Key tilde_key(int number, int modifier) {
  std::string key = "\x1b[" + std::to_string(number);
  if (modifier != 1) key += ";" + std::to_string(modifier);
  return key + "~";
}

// What xterm sends for a key without a character, or the empty key for a key it sends nothing
// for here.
Key sequence_for(std::uint16_t virtual_key, std::uint32_t modifiers) {
  const int modifier = modifier_number(modifiers);
  switch (virtual_key) {
    case k::up:
      return cursor_key('A', modifier);
    case k::down:
      return cursor_key('B', modifier);
    case k::right:
      return cursor_key('C', modifier);
    case k::left:
      return cursor_key('D', modifier);
    case k::home:
      return cursor_key('H', modifier);
    case k::end:
      return cursor_key('F', modifier);
    case k::insert:
      return tilde_key(2, modifier);
    case k::del:
      return tilde_key(3, modifier);
    case k::page_up:
      return tilde_key(5, modifier);
    case k::page_down:
      return tilde_key(6, modifier);
    default:
      break;
  }
  if (virtual_key >= k::f1 && virtual_key < k::f1 + 4) {
    const char final = static_cast<char>('P' + (virtual_key - k::f1));
    if (modifier == 1) return std::string("\x1bO") + final;
    return cursor_key(final, modifier);
  }
  if (virtual_key > k::f1 + 3 && virtual_key <= k::f12) {
    // F5 to F12 as 15, 17, 18, 19, 20, 21, 23, 24: the gaps are the VT220's.
    constexpr int numbers[] = {15, 17, 18, 19, 20, 21, 23, 24};
    return tilde_key(numbers[virtual_key - k::f1 - 4], modifier);
  }
  return {};
}

void append_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr char32_t replacement = 0xFFFD;

bool is_high(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool is_low(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

void repeat(const Key& key, int times, std::vector<Key>& keys) {
  for (int i = 0; i < times; ++i) keys.push_back(key);
}

}  // namespace

void ConsoleKeyReader::take(const ConsoleKeyEvent& event, std::vector<Key>& keys) {
  // A character typed as Alt and digits on the number pad arrives as Alt is let go; every other
  // key counts when it goes down.
  const bool composed = !event.key_down && event.virtual_key == k::alt && event.character != 0;
  if (!event.key_down && !composed) return;
  const int times = event.repeat == 0 ? 1 : event.repeat;

  if (Key sequence = sequence_for(event.virtual_key, event.modifiers); !sequence.empty()) {
    repeat(sequence, times, keys);
    return;
  }
  const char16_t unit = event.character;
  if (unit == 0) return;  // Shift, Ctrl, Caps Lock and the like on their own

  char32_t c = unit;
  if (high_surrogate_ != 0) {
    const char16_t high = high_surrogate_;
    high_surrogate_ = 0;
    if (is_low(unit)) {
      c = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00);
    } else {
      keys.emplace_back("\xEF\xBF\xBD");  // the half left alone is a key no screen takes
    }
  }
  if (c == unit) {
    if (is_high(unit)) {
      high_surrogate_ = unit;
      return;
    }
    if (is_low(unit)) c = replacement;
  }

  Key key;
  const bool alt = (event.modifiers & (k::left_alt | k::right_alt)) != 0;
  const bool ctrl = (event.modifiers & (k::left_ctrl | k::right_ctrl)) != 0;
  // Alt with Ctrl is AltGr on most layouts: its character is the key, as on POSIX.
  if (alt && !ctrl && !composed) key += '\x1b';
  if (event.virtual_key == k::backspace) {
    key += '\x7f';  // what terminals send for Backspace
  } else {
    append_utf8(c, key);
  }
  repeat(key, times, keys);
}

}  // namespace hw
