/*
 * Describes the randomize screens for one battle, mostly as constant data: rows to draw, the
 * number to ask for, the warning, the scope and the screens that follow. Choosing a single mission
 * takes two screens. randomize_one_mission asks for the battle and leads to
 * randomize_one_mission_in_battle, which shows that number in its rows and leads back on abort.
 */
#include "randomizing/randomize_battle.hpp"

#include "shell/edition_rows.hpp"
#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

// The battle prompts insert the edition's last battle. No blank line before this screen's prompt.
constexpr Row one_battle_rows[] = {
    {colour::yellow, "Randomizing all missions in one battle menu:"},
    {colour::yellow, "---------------------------------------------"},
    {colour::white, "#) Enter battle number to randomize. (1-", LineEnd::stays},
    {colour::white, "", LineEnd::stays, Insert::text},
    {colour::white, ")"},
    {colour::white, "E) Abort"},
    {colour::yellow, "Enter battle:"},
};

// The "(1-", the inserted text and the ")" are three rows that form one screen line; the first two
// must stay on the line for the range to read as one.
constexpr Row one_mission_battle_rows[] = {
    {colour::yellow, "Randomizing one mission in one battle menu:"},
    {colour::yellow, "--------------------------------------------"},
    {colour::white, "#) Enter battle number to randomize. (1-", LineEnd::stays},
    {colour::white, "", LineEnd::stays, Insert::text},
    {colour::white, ")"},
    {colour::white, "E) Abort"},
    {colour::yellow, ""},
    {colour::yellow, "Select battle:"},
};

// The battle number is inserted twice: in the title, where "menu:" follows on the same line, and
// in the prompt, where it ends the line itself.
constexpr Row one_mission_rows[] = {
    {colour::yellow, "Randomizing one mission in battle", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::first_number},
    {colour::yellow, "menu:"},
    {colour::yellow, "------------------------------------------"},
    {colour::white, "#) Enter mission number to randomize in battle", LineEnd::stays},
    {colour::white, "", LineEnd::new_line, Insert::first_number},
    {colour::white, "E) Abort"},
    {colour::yellow, ""},
    {colour::yellow, "Select mission:"},
};

// One number_keys row serves every battle number, so the table does not grow with the edition.
constexpr MenuChoice one_mission_battle_choices[] = {
    {number_keys, ScreenId::randomize_one_mission_in_battle},
    {'E', ScreenId::randomize_menu},
};

}  // namespace

// The extern declaration in the header gives this constant external linkage; without that include,
// constexpr would keep it local to this file. Its next is this same screen, while a refusal or an
// abort leads to the menu.
constexpr RandomizeScreen randomize_one_battle{
    .next = ScreenId::randomize_one_battle,
    .on_refusal = ScreenId::randomize_menu,
    .title = one_battle_rows,
    .number = NumberKey::battle,
    .on_abort = ScreenId::randomize_menu,
    .warning = battle_warning_rows,
    .scope = Scope::battle,
};

ScreenId randomize_one_mission(Session& session) {
  // The same NumberKey::battle goes to the prompt's text and to choose, so the range shown and the
  // numbers taken rest on one key; change both together.
  draw_screen(session.console, one_mission_battle_rows, {},
              edition_number_text(NumberKey::battle, session.current));
  return choose(session, one_mission_battle_choices, NumberKey::battle);
}

// Every mission number is taken, also one the battle does not have; the warning names the
// battle only.
constexpr RandomizeScreen randomize_one_mission_in_battle{
    .next = ScreenId::randomize_one_mission_in_battle,
    .on_refusal = ScreenId::randomize_one_mission_in_battle,
    .title = one_mission_rows,
    .number = NumberKey::any_mission,
    .on_abort = ScreenId::randomize_one_mission,
    .warning = battle_warning_rows,
    .scope = Scope::campaign_mission,
};

}  // namespace hw
