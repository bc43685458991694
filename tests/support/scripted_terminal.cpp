/*
 * Plays queued keys to the screens and feeds what they write into a readable grid. Running out of
 * keys is how a test learns that a screen is still waiting: wait_key throws EndOfInput, and the
 * harness turns that into none or false.
 */
#include "support/scripted_terminal.hpp"

#include <stdexcept>

namespace hw::test {

void ScriptedTerminal::type(std::initializer_list<Key> keys) {
  keys_.insert(keys_.end(), keys);
}

void ScriptedTerminal::type_chars(std::string_view keys) {
  for (char c : keys) keys_.emplace_back(1, c);
}

void ScriptedTerminal::write(std::string_view bytes) {
  output += bytes;
  screen.feed(bytes);
}

Key ScriptedTerminal::take_left_over() {
  if (keys_.empty()) return {};
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

Key ScriptedTerminal::wait_key() {
  // Counted first, so a wait that finds no key counts too.
  ++waits;
  if (keys_.empty()) throw EndOfInput();
  if (on_wait) on_wait();
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

double FixedRandom::draw() {
  // Not an EndOfInput, so the harness does not take it for a waiting screen.
  if (values_.empty()) throw std::logic_error("FixedRandom has no value left to draw");
  const double r = values_.front();
  values_.pop_front();
  return r;
}

std::optional<ScreenId> Harness::show_until_waiting(ScreenId screen) {
  try {
    return show(screen);
  } catch (const EndOfInput&) {
    return std::nullopt;
  }
}

bool Harness::run(ScreenId first) {
  try {
    run_screens(session, first);
    return true;
  } catch (const EndOfInput&) {
    return false;
  }
}

}  // namespace hw::test
