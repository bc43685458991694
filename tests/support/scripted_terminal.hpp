// A terminal for driving real screens in-process: keys come from a script, output is rendered
// through libvterm into a grid a test can read.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "program/screen_loop.hpp"
#include "shell/console.hpp"
#include "shell/random.hpp"
#include "shell/session.hpp"
#include "support/faulty_files.hpp"
#include "support/vterm_screen.hpp"
#include "terminal/terminal.hpp"

namespace hw::test {

class ScriptedTerminal final : public Terminal {
 public:
  // Keys are given one per element; "\x1b[A" is one key (Up).
  void type(std::initializer_list<Key> keys);
  // Each character of `keys` is one key.
  void type_chars(std::string_view keys);

  void write(std::string_view bytes) override;
  void start_screen() override {}
  // Takes the next scripted key; throws EndOfInput when the script has run out.
  Key wait_key() override;
  // Takes the next key typed that no screen has taken; the empty key when none is left.
  Key take_left_over();

  VtermScreen screen;
  std::string output;             // every byte written
  int waits = 0;                  // how many times a key was waited for
  std::function<void()> on_wait;  // called before each scripted key is handed out

 private:
  std::deque<Key> keys_;
};

// Draws from a list of fixed values, so tests decide what "random" gives.
class FixedRandom final : public RandomSource {
 public:
  FixedRandom(std::initializer_list<double> values) : values_(values) {}
  void add(std::initializer_list<double> values) { values_.insert(values_.end(), values); }
  double draw() override;
  std::size_t left() const { return values_.size(); }

 private:
  std::deque<double> values_;
};

// A session on a scripted terminal.
struct Harness {
  ScriptedTerminal terminal;
  Console console{terminal};
  FixedRandom random{};
  ChangeRecord record{};   // keeps nothing unless a test gives it a file
  FaultyFileSystem files;  // the real files, until a test makes a step fail
  Session session{console, random, record, files};

  // Shows one screen with the keys typed so far; the screen it names next.
  ScreenId show(ScreenId screen) { return show_screen(screen, session); }
  // The same, but none when the screen is still waiting once the keys have run out.
  std::optional<ScreenId> show_until_waiting(ScreenId screen);
  // Runs from `first` until the script runs out (EndOfInput) or the program ends; true if ended.
  bool run(ScreenId first);
};

}  // namespace hw::test
