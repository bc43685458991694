// Menus as tables: each key and the screen it leads to, read by one chooser. Every key a screen
// takes, letter or number, is read here, so "e" is "E" and "3" is 3 in one place only.
#pragma once

#include <optional>
#include <span>

#include "shell/console.hpp"
#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// A menu key and its screen. A letter is written in upper case and taken in either case. The key
// '#' stands for the menu's number keys, as the screens print it ("#) Enter battle number").
struct MenuChoice {
  char key;
  ScreenId next;
};

inline constexpr char number_keys = '#';

// What a screen's number keys choose: which digits are taken and where the number is kept.
enum class NumberKey {
  none,
  // Up to the edition's last battle and set: "7" and "6" in the 1994 edition, "13" and "7" in a
  // 13-battle edition.
  battle,             // kept as the current battle; "1" "0" is 10
  set,                // kept as the current battle (which holds the set)
  mission_in_battle,  // "1" to the current battle's last mission, kept as the current mission
  any_mission,        // up to the edition's longest battle, kept as the current mission
  mission_in_set,     // "1" to "4", kept as the current mission
};

// The largest number `numbers` takes in `edition`, as the screens' prompts print it ("(1-13)",
// "(8 max)"); for a mission in a battle, the most missions a battle of the edition has.
int largest_number(NumberKey numbers, Edition edition);

// Waits for a key of the menu and returns its screen; a number key is kept as `numbers` says
// first. Every other key, a key without a character included, is dropped without a trace.
ScreenId choose(Session& session, std::span<const MenuChoice> choices,
                NumberKey numbers = NumberKey::none);

// A number prompt: waits for "1" up to `last` (at most 9) and returns the number, or none for
// "E", which leads back. Every other key is dropped. With `two_key_battles`, "1" is shown and
// waits, a line of hint under it: "0" to "3" then give 10 to 13, Enter gives 1, Backspace,
// Escape or "E" takes the "1" back.
std::optional<int> choose_number(Console& console, int last, bool two_key_battles = false);

// The number prompt of `numbers`, the number kept in the current values. False for "E".
[[nodiscard]] bool take_number(Session& session, NumberKey numbers);

}  // namespace hw
