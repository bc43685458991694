/*
 * Draws the closing notice on a cleared screen, spends a fixed count of loop passes, then prints
 * one randomly picked line at a fixed row and returns ScreenId::end. It reads no key.
 */
#include "shell/exit_screen.hpp"

#include <array>
#include <atomic>
#include <cmath>
#include <string_view>

#include "shell/screen_rows.hpp"

namespace hw {
namespace {

constexpr Row donation_rows[] = {
    {colour::white, " If you find this program useful"},
    {colour::white, "then please send a small donation"},
    {colour::white, "       of five dollars to:"},
    {colour::white, ""},
    {colour::white, "Arvendale"},
    {colour::white, "1207 Quarry Hill Road"},
    {colour::white, "Millbrook, VT 05999"},
    {colour::yellow, ""},
    {colour::yellow, " Support the shareware concept."},
    {colour::white, "          Thank you!"},
};

constexpr std::array<std::string_view, 3> sign_off_lines{
    "Brannock was here!",
    "duck",
    "Version 1.0 - September 1994",
};

constexpr int sign_off_row = 23;
constexpr int pause_count = 10000;

}  // namespace

ScreenId exit_screen(Session& session) {
  Console& console = session.console;
  console.clear_screen();
  draw_rows(console, donation_rows);

  // The old pause: a fixed count of empty passes, not a timed wait; no key ends it.
  for (int count = 1; count <= pause_count; ++count) {
    std::atomic_signal_fence(std::memory_order_seq_cst);  // keeps the empty loop from vanishing
  }

  // A draw of 0.5 gives 1.5, floored to 1, so pick is 2 and index 1 is shown. Draws from 0 up to
  // but not including 1 give picks 1 to 3; at() throws for a pick beyond them.
  const auto pick = static_cast<std::size_t>(std::floor(session.random.draw() * 3.0)) + 1;
  console.place_cursor(sign_off_row, 1, false);
  console.set_colour(colour::dark_grey);
  console.print_line(sign_off_lines.at(pick - 1));
  // Leaves grey, not the sign-off's dark grey, as the current colour for whatever is written next.
  console.set_colour(colour::grey);
  return ScreenId::end;
}

}  // namespace hw
