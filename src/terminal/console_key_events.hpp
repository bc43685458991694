// Key events of the Windows console, as ReadConsoleInputW reports them, turned into the keys a
// POSIX terminal sends for the same keys, so every screen meets one kind of key: Up is "ESC [ A"
// and never a letter, Alt+x is "ESC x", a character is its UTF-8. Pure: the event comes in as
// plain numbers, so this is tested on every system.
#pragma once

#include <cstdint>
#include <vector>

#include "terminal/key_decoder.hpp"

namespace hw {

// The console's names for the keys that send no character, and for the modifier state.
namespace console_keys {
inline constexpr std::uint16_t backspace = 0x08;
inline constexpr std::uint16_t alt = 0x12;
inline constexpr std::uint16_t page_up = 0x21;
inline constexpr std::uint16_t page_down = 0x22;
inline constexpr std::uint16_t end = 0x23;
inline constexpr std::uint16_t home = 0x24;
inline constexpr std::uint16_t left = 0x25;
inline constexpr std::uint16_t up = 0x26;
inline constexpr std::uint16_t right = 0x27;
inline constexpr std::uint16_t down = 0x28;
inline constexpr std::uint16_t insert = 0x2D;
inline constexpr std::uint16_t del = 0x2E;
inline constexpr std::uint16_t f1 = 0x70;
inline constexpr std::uint16_t f12 = 0x7B;

inline constexpr std::uint32_t right_alt = 0x01;
inline constexpr std::uint32_t left_alt = 0x02;
inline constexpr std::uint32_t right_ctrl = 0x04;
inline constexpr std::uint32_t left_ctrl = 0x08;
inline constexpr std::uint32_t shift = 0x10;
}  // namespace console_keys

struct ConsoleKeyEvent {
  bool key_down = true;
  std::uint16_t repeat = 1;       // a key held down comes as one event with a count
  std::uint16_t virtual_key = 0;  // which key, whatever the keyboard layout
  char16_t character = 0;         // its UTF-16 unit, 0 for none
  std::uint32_t modifiers = 0;    // console_keys::left_alt and the rest
};

class ConsoleKeyReader {
 public:
  // Appends the keys the event makes: none for a key released, a modifier alone or an unknown
  // key without a character.
  void take(const ConsoleKeyEvent& event, std::vector<Key>& keys);

 private:
  char16_t high_surrogate_ = 0;  // the first half of a character beyond U+FFFF, waiting
};

}  // namespace hw
