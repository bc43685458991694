#include "shell/main_menu.hpp"

#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"

namespace hw {
namespace {

constexpr Row main_menu_rows[] = {
    {colour::light_red, "TIE Fighter - Hangarwright"},
    {colour::light_red, "             Version 1.0"},
    {colour::grey, ""},
    {colour::grey, "          By Arvendale"},
    {colour::yellow, ""},
    {colour::yellow, ""},
    {colour::yellow, "Main Menu:"},
    {colour::yellow, "-----------"},
    {colour::white, "1) Edit Ships"},
    {colour::white, "2) Randomize Ships"},
    {colour::light_magenta, "E) Exit"},
    {colour::yellow, ""},
    {colour::yellow, "Enter Selection:", LineEnd::stays},
};

constexpr MenuChoice main_menu_choices[] = {
    {'1', ScreenId::edit_ships_menu},
    {'2', ScreenId::randomize_menu},
    {'E', ScreenId::exit_screen},
};

}  // namespace

ScreenId main_menu(Session& session) {
  Console& console = session.console;
  // The terminal keeps its size and has no function-key legend, so the 80-column text mode
  // needs nothing more than a cleared screen in grey.
  console.set_colour(colour::grey);
  console.clear_screen();
  draw_rows(console, main_menu_rows);
  return choose(session, main_menu_choices);
}

}  // namespace hw
