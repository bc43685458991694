/*
 * Defines the Combat Chamber's tractor-beam screens, mostly as BeamScreen data that show() runs.
 * The set is kept in the current battle, so the rows insert it as first_number and the mission as
 * second_number. One mission takes two screens, the set first and then the mission, while a whole
 * set is chosen from a list on one screen.
 */
#include "beam/chamber_beams.hpp"

#include "shell/edition_rows.hpp"
#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

constexpr Row all_chamber_rows[] = {
    {colour::yellow, "Adding a tractor beam to ALL Combat Chamber missions menu:"},
    {colour::yellow, "-----------------------------------------------------------"},
};

constexpr Row one_set_title_rows[] = {
    {colour::yellow,
     "Adding tractor beam to all missions in one battle of the Combat Chamber menu:"},
    {colour::yellow,
     "------------------------------------------------------------------------------"},
};

// Kept apart from the title because the list of sets, which depends on the edition, has to be
// drawn between the two.
constexpr Row one_set_end_rows[] = {
    {colour::white, "E) Abort"},
    {colour::yellow, ""},
    {colour::yellow, "Select battle:"},
};

// show() draws the warning after the number is taken, so it names the set just chosen and not the
// one before it.
constexpr Row set_warning[] = {
    {colour::warning, "*WARNING* You are about to write changes to Combat Chamber battle",
     LineEnd::stays},
    {colour::warning, "", LineEnd::new_line, Insert::first_number},
};

// Inserts the edition's last set.
constexpr Row mission_set_rows[] = {
    {colour::yellow, "Adding tractor beam to one mission in one battle menu:"},
    {colour::yellow, "-------------------------------------------------------"},
    {colour::white, "Enter battle number to change (1-", LineEnd::stays},
    {colour::white, "", LineEnd::stays, Insert::text},
    {colour::white, "), or 'E' to abort."},
    {colour::yellow, ""},
    {colour::yellow, "Select battle:"},
};

// The range 1-4 is fixed text here, unlike the campaign's rows, which insert the edition's largest
// mission number.
constexpr Row mission_rows[] = {
    {colour::yellow, "Adding tractor beam to one mission in battle", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::first_number},
    {colour::yellow, "menu:"},
    {colour::yellow, "-----------------------------------------------------"},
    {colour::white, "Enter mission number to edit (1-4) or press 'E' to abort."},
    {colour::white, ""},
    {colour::white, ""},
    {colour::yellow, "Select mission:"},
};

// With set 2 and mission 3 current, first_number gives 2 and second_number gives 3.
constexpr Row mission_warning[] = {
    {colour::warning, "*WARNING* You are about to write changes to battle", LineEnd::stays},
    {colour::warning, "", LineEnd::stays, Insert::first_number},
    {colour::warning, ", mission", LineEnd::stays},
    {colour::warning, "", LineEnd::new_line, Insert::second_number},
};

// Called by show() as the details step, after the title has cleared the screen and before the key
// is read; it therefore draws rows below the title and must not clear the screen itself.
void show_set_list(Session& session) {
  draw_set_rows(session.console, session.current.edition);
  draw_rows(session.console, one_set_end_rows);
}

constexpr MenuChoice mission_set_choices[] = {
    {number_keys, ScreenId::add_beam_one_chamber_mission_in_set},
    {'E', ScreenId::beam_menu},
};

}  // namespace

// The current battle holds the set number on these screens.

constexpr BeamScreen add_beam_all_chamber{
    .next = ScreenId::beam_menu,
    .title = all_chamber_rows,
    .warning = all_battles_warning_rows,
    .scope = Scope::all_chamber,
};

// The one screen here with details. Designated initialisers must follow the order of the struct's
// fields, so details comes last.
constexpr BeamScreen add_beam_one_set{
    .next = ScreenId::add_beam_one_set,
    .title = one_set_title_rows,
    .number = NumberKey::set,
    .on_abort = ScreenId::beam_menu,
    .warning = set_warning,
    .scope = Scope::set,
    .details = show_set_list,
};

ScreenId add_beam_one_chamber_mission(Session& session) {
  draw_screen(session.console, mission_set_rows, {},
              edition_number_text(NumberKey::set, session.current));
  // The set chosen here is what the mission screen names in its title and writes to.
  return choose(session, mission_set_choices, NumberKey::set);
}

// 'E' goes one step back, to the choice of set, whereas the campaign's mission screen leaves for
// the Edit Ships menu.
constexpr BeamScreen add_beam_one_chamber_mission_in_set{
    .next = ScreenId::add_beam_one_chamber_mission_in_set,
    .title = mission_rows,
    .number = NumberKey::mission_in_set,
    .on_abort = ScreenId::add_beam_one_chamber_mission,
    .warning = mission_warning,
    .scope = Scope::chamber_mission,
};

}  // namespace hw
