// The seam between the console operations and a real or scripted terminal: bytes out, keys in.
#pragma once

#include <stdexcept>
#include <string_view>

#include "terminal/key_decoder.hpp"

namespace hw {

// The keyboard is gone (end of file, hang-up, closed descriptor): the program ends.
class EndOfInput : public std::runtime_error {
 public:
  EndOfInput() : std::runtime_error("end of input") {}
};

// The player left at the request for a larger window: the program ends there, status 0.
class LeftAtSizeRequest : public std::runtime_error {
 public:
  LeftAtSizeRequest() : std::runtime_error("left at the request for a larger window") {}
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Output may be buffered until the next wait for a key.
  virtual void write(std::string_view bytes) = 0;
  // The bytes that follow draw a screen from blank (kept to repaint after a suspension).
  virtual void start_screen() = 0;
  // Sends buffered output, then waits for a key; throws EndOfInput when there will be none, and
  // LeftAtSizeRequest when the key leaves the request for a larger window.
  virtual Key wait_key() = 0;
  // Sends buffered output now: a line shown while the program waits for something else.
  virtual void flush() {}
};

}  // namespace hw
