#include "shell/menu.hpp"

#include <stdexcept>
#include <string>

#include "missions/catalogue.hpp"
#include "text/ascii_case.hpp"

namespace hw {
namespace {

struct MenuPick {
  ScreenId next;
  int number;  // the number of a number key; 0 for a key of the table
};

// The number of a number key from "1" up to `last`; 0 for any other key.
int number_of(char key, int last) {
  const int number = key - '0';
  return number >= 1 && number <= last ? number : 0;
}

const MenuChoice* find_choice(std::span<const MenuChoice> choices, char key) {
  for (const MenuChoice& choice : choices) {
    if (text::ascii_lower(choice.key) == text::ascii_lower(key)) return &choice;
  }
  return nullptr;
}

constexpr char enter = '\r';
constexpr char backspace = '\x7f';
constexpr char backspace_control = '\b';  // Ctrl-H, which some terminals send for Backspace
constexpr char escape = '\x1b';

constexpr std::string_view battle_hint = "0-3: battles 10-13, Enter: battle 1, Backspace: back";

// The hint on the line under the "1", and the cursor back after the "1".
void show_battle_hint(Console& console) {
  const int row = console.row();
  const int column = console.column();
  console.print_line();
  console.print_text(battle_hint);
  console.place_cursor(row, column, true);
}

// The hint's line blank again, the cursor where it was.
void clear_battle_hint(Console& console) {
  const int row = console.row();
  const int column = console.column();
  console.place_cursor(row + 1, 1, true);
  console.print_text(std::string(battle_hint.size(), ' '));
  console.place_cursor(row, column, true);
}

// Battles 10 to 13 take two keys: the "1" is shown after the prompt, with a line of hint under
// it, and waits for "0" to "3", or Enter for battle 1; Backspace, Escape or "E" takes it back (0),
// every other key is ignored. A number entered ends its line, so whatever the screen draws next
// starts on a line of its own.
int battle_after_one(Console& console) {
  const bool mid_line_before = console.mid_line();
  console.print_text("1");
  show_battle_hint(console);
  for (;;) {
    const char key = console.read_character();
    const bool digit = key >= '0' && key <= '3';
    const bool back = key == backspace || key == backspace_control || key == escape ||
                      text::ascii_lower(key) == 'e';
    if (!digit && key != enter && !back) continue;
    clear_battle_hint(console);
    if (digit) {
      console.print_line(std::string(1, key));
      return 10 + (key - '0');
    }
    if (key == enter) {
      console.print_line();
      return 1;
    }
    console.take_back("1", mid_line_before);
    return 0;
  }
}

// The one reading of menu keys: a key of the table in either case, or a number key when the
// table has a '#' row. A typed '#' is not a key of any menu. With `two_key_battles` a "1" may
// begin a battle number above 9.
MenuPick pick(Console& console, std::span<const MenuChoice> choices, int last_number,
              bool two_key_battles) {
  const MenuChoice* numbers = find_choice(choices, number_keys);
  for (;;) {
    const char key = console.read_character();
    if (key == number_keys) continue;
    if (numbers != nullptr && two_key_battles && key == '1') {
      if (const int battle = battle_after_one(console); battle != 0) {
        return {numbers->next, battle};
      }
      continue;
    }
    if (const MenuChoice* choice = find_choice(choices, key)) return {choice->next, 0};
    const int number = number_of(key, last_number);
    if (numbers != nullptr && number != 0) return {numbers->next, number};
  }
}

int last_number(NumberKey numbers, const CurrentValues& current) {
  if (numbers == NumberKey::mission_in_battle) return missions_in_battle(current.battle);
  return largest_number(numbers, current.edition);
}

bool two_key_battles(NumberKey numbers, const CurrentValues& current) {
  return numbers == NumberKey::battle && battles_in(current.edition) > 9;
}

void keep_number(NumberKey numbers, int number, CurrentValues& current) {
  if (numbers == NumberKey::battle || numbers == NumberKey::set) {
    current.battle = number;
  } else {
    current.mission = number;
  }
}

}  // namespace

int largest_number(NumberKey numbers, Edition edition) {
  switch (numbers) {
    case NumberKey::none:
      return 0;
    case NumberKey::battle:
      return battles_in(edition);
    case NumberKey::set:
      return chamber_sets_in(edition);
    case NumberKey::mission_in_battle:
    case NumberKey::any_mission:
      return most_missions_in_battles_of(edition);
    case NumberKey::mission_in_set:
      return missions_per_set;
  }
  throw std::logic_error("no such number key");
}

ScreenId choose(Session& session, std::span<const MenuChoice> choices, NumberKey numbers) {
  const MenuPick chosen = pick(session.console, choices, last_number(numbers, session.current),
                               two_key_battles(numbers, session.current));
  if (chosen.number != 0) keep_number(numbers, chosen.number, session.current);
  return chosen.next;
}

std::optional<int> choose_number(Console& console, int last, bool two_key_battles) {
  // The screen each leads to is the caller's to name.
  constexpr MenuChoice prompt_keys[] = {{number_keys, ScreenId::end}, {'E', ScreenId::end}};
  const MenuPick chosen = pick(console, prompt_keys, last, two_key_battles);
  if (chosen.number == 0) return std::nullopt;
  return chosen.number;
}

bool take_number(Session& session, NumberKey numbers) {
  const std::optional<int> number =
      choose_number(session.console, last_number(numbers, session.current),
                    two_key_battles(numbers, session.current));
  if (!number) return false;
  keep_number(numbers, *number, session.current);
  return true;
}

}  // namespace hw
