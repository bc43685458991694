#include "support/transcript.hpp"

#include "terminal/ansi.hpp"

namespace hw::test {

std::string screen_transcript(std::string_view output) {
  const std::size_t clear = output.rfind(ansi::clear_screen);
  if (clear != std::string_view::npos) output.remove_prefix(clear + ansi::clear_screen.size());
  std::string text;
  for (std::size_t i = 0; i < output.size(); ++i) {
    const char c = output[i];
    if (c == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
      // A control sequence runs up to its final byte, 0x40 to 0x7E.
      i += 2;
      while (i < output.size() && (output[i] < 0x40 || output[i] > 0x7E)) ++i;
    } else if (c != '\r') {
      text += c;
    }
  }
  return text;
}

}  // namespace hw::test
