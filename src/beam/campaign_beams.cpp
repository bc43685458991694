/*
 * Defines the campaign's tractor-beam screens, mostly as BeamScreen data that show() runs. All
 * battles need no number and one battle needs one, so each is a single screen. A single mission
 * takes two: add_beam_one_mission asks for the battle, and add_beam_one_mission_in_battle then
 * asks for the mission. The battle passes between them as the session's current battle, so the
 * second screen relies on the first having run.
 */
#include "beam/campaign_beams.hpp"

#include "shell/edition_rows.hpp"
#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

// Each inserts the edition's last battle, or the most missions a battle of it has.
constexpr Row one_battle_rows[] = {
    {colour::yellow, "Adding tractor beam to all missions in one battle menu:"},
    {colour::yellow, "--------------------------------------------------------"},
    {colour::white, "Enter battle number (1-", LineEnd::stays},
    {colour::white, "", LineEnd::stays, Insert::text},
    {colour::white, ") to add the tractor beams to, or press"},
    {colour::white, "'E' to abort."},
    {colour::yellow, ""},
    {colour::yellow, "Select battle:"},
};

constexpr Row mission_battle_rows[] = {
    {colour::yellow, "Adding tractor beam to one mission in battle menu:"},
    {colour::yellow, "---------------------------------------------------"},
    {colour::white, "Enter battle to edit (1-", LineEnd::stays},
    {colour::white, "", LineEnd::stays, Insert::text},
    {colour::white, ") or press 'E' to abort."},
    {colour::yellow, ""},
    {colour::yellow, "Select battle:"},
};

// Drawn before the mission is asked for, so only the battle can be named here; Insert::text is the
// largest mission number the key takes.
constexpr Row mission_rows[] = {
    {colour::yellow, "Adding tractor beam to a mission in battle", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::first_number},
    {colour::yellow, "menu:"},
    {colour::yellow, "---------------------------------------------------"},
    {colour::white, "Enter mission number to edit (", LineEnd::stays},
    {colour::white, "", LineEnd::stays, Insert::text},
    {colour::white, " max) or press 'E' to abort."},
    {colour::yellow, ""},
    {colour::yellow, "Select mission:"},
};

// One number_keys entry covers the whole range of battles; which numbers count is settled by the
// NumberKey given to choose.
constexpr MenuChoice mission_battle_choices[] = {
    {number_keys, ScreenId::add_beam_one_mission_in_battle},
    {'E', ScreenId::beam_menu},
};

}  // namespace

// No title: the warning goes below the menu.
constexpr BeamScreen add_beam_all_battles{
    .next = ScreenId::beam_menu,
    .warning = all_battles_warning_rows,
    .scope = Scope::all_campaign,
};

// Its next screen is itself, so after a write or a refused confirmation it asks for another
// battle; 'E' at the number is the way back to the beam menu.
constexpr BeamScreen add_beam_one_battle{
    .next = ScreenId::add_beam_one_battle,
    .title = one_battle_rows,
    .number = NumberKey::battle,
    .on_abort = ScreenId::beam_menu,
    .warning = battle_warning_rows,
    .scope = Scope::battle,
};

ScreenId add_beam_one_mission(Session& session) {
  // The empty braces pass no numbers, since no battle has been chosen yet; the range goes in as
  // text.
  draw_screen(session.console, mission_battle_rows, {},
              edition_number_text(NumberKey::battle, session.current));
  // The same NumberKey::battle makes the range in the prompt and is handed to choose; change both
  // together, or the screen offers numbers it does not take.
  return choose(session, mission_battle_choices, NumberKey::battle);
}

// A mission the battle does not have is ignored like any other key; "E" leads back to the Edit
// Ships menu, past the tractor-beam menu.
constexpr BeamScreen add_beam_one_mission_in_battle{
    .next = ScreenId::add_beam_one_mission_in_battle,
    .title = mission_rows,
    .number = NumberKey::mission_in_battle,
    .on_abort = ScreenId::edit_ships_menu,
    .warning = battle_warning_rows,
    .scope = Scope::campaign_mission,
};

}  // namespace hw
