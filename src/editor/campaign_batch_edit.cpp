// The campaign's batch edits: one craft and beam, chosen once, for a battle or for all battles.
#include "editor/edit_ships_menu.hpp"
#include "editor/ship_edit.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

constexpr Row battle_title_rows[] = {
    {colour::yellow, "Edit all of Battle", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::first_number},
    {colour::yellow, ":"},
    {colour::yellow, "----------------------"},
    {colour::white, ""},
};

constexpr ShipEditScreen battle_screen{
    .self = ScreenId::battle_edit_all,
    .on_abort = ScreenId::battle_menu,
    .title = battle_title_rows,
    .title_names_set = false,
    .prompt = "Select New Ship:",
    .warning = battle_warning_rows,
    .targets = [](const CurrentValues& current) { return battle_targets(current.battle); },
};

constexpr Row campaign_title_rows[] = {
    {colour::yellow, "Edit all battles, all missions:"},
    {colour::yellow, "--------------------------------"},
};

constexpr ShipEditScreen campaign_screen{
    .self = ScreenId::campaign_edit_all,
    .on_abort = ScreenId::edit_ships_menu,
    .title = campaign_title_rows,
    .title_names_set = false,
    .prompt = "Select new ship:",
    .warning = all_battles_warning_rows,
    .targets = [](const CurrentValues&) { return all_campaign_targets(); },
};

}  // namespace

ScreenId battle_edit_all(Session& session) {
  return show_ship_edit(session, battle_screen);
}

ScreenId campaign_edit_all(Session& session) {
  return show_ship_edit(session, campaign_screen);
}

}  // namespace hw
