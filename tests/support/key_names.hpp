// The keys tests type, by name: each is one key as the decoder hands it to a screen.
#pragma once

#include "terminal/key_decoder.hpp"

namespace hw::test::keys {

inline const Key enter = "\r";
inline const Key line_feed = "\n";
inline const Key tab = "\t";
inline const Key escape = "\x1b";
inline const Key backspace = "\x7f";
inline const Key space = " ";
inline const Key up = "\x1b[A";      // CSI, as most terminals send it
inline const Key up_ss3 = "\x1bOA";  // SS3, in application cursor mode
inline const Key left = "\x1b[D";
inline const Key f1 = "\x1bOP";
inline const Key linux_f1 = "\x1b[[A";  // the Linux console's F1
inline const Key e_acute = "\xc3\xa9";  // a character outside ASCII, in UTF-8

// Alt with a key: Escape and the key in one.
inline Key alt(char c) {
  return Key{'\x1b', c};
}

}  // namespace hw::test::keys
