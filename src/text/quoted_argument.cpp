/*
 * Wraps the printable form of an argument in single quotes.
 */
#include "text/quoted_argument.hpp"

#include "text/terminal_text.hpp"

namespace hw {

std::string quoted(std::string_view argument) {
  return "'" + text::printable_path(argument) + "'";
}

}  // namespace hw
