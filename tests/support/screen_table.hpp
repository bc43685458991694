// The three things every screen promises, checked row by row at one point of one screen: it draws
// in its colours, its keys lead where they should, and every other key changes nothing.
#pragma once

#include <string>
#include <vector>

#include "shell/screen_id.hpp"
#include "terminal/terminal.hpp"

namespace hw::test {

inline const std::string any_file = "*";

struct Lead {
  std::vector<Key> keys;  // typed from the row's point; every one is waited for, the last leads
  ScreenId next;
  int battle;  // the current battle (or set) and mission then
  int mission;
  // The current file then; empty: as the row started; any_file: not checked, for a screen that
  // sets the file it works on itself.
  std::string file_name = {};
  bool writes = false;  // whether a file of the folder changed
};

struct ScreenRow {
  const char* label;
  ScreenId screen;
  int battle;  // the current battle (or set) and mission the screen starts with
  int mission;
  std::vector<Key> before;  // brings the screen to the point tried
  // One letter per screen row at that point: Y yellow, W white, R blinking light red, r light
  // red, g grey, d dark grey, m light magenta, a blank for a row with nothing on it. Every
  // character on a row is in the row's colour, on black.
  std::string colours;
  std::vector<Lead> leads;
  std::vector<Key> ignored;        // none of these may change anything at that point
  std::vector<double> draws = {};  // what the random source gives, for a screen that draws
  // The screen goes on under the menu it was chosen on and clears nothing: only the cells it
  // writes are on black.
  bool continues_below = false;
};

// The current file a row starts with: the one the Edit Battle menu leaves for a campaign mission
// screen, none elsewhere.
std::string starting_file_name(const ScreenRow& row);

// Each check runs in a fresh folder of sample missions of the 1994 edition.
void expect_colours(const ScreenRow& row);
void expect_leads(const ScreenRow& row);
void expect_ignored(const ScreenRow& row);

}  // namespace hw::test
