// The Combat Chamber's ship edits: one mission, one set, or every set. None of them reads a file.
#include "editor/chamber_menu.hpp"
#include "editor/ship_edit.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

constexpr Row mission_title_rows[] = {
    {colour::yellow, "Edit", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::text},
    {colour::yellow, "missions, Mission", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::second_number},
    {colour::yellow, ":"},
    {colour::yellow, "-------------------------------------------"},
};

constexpr ShipEditScreen mission_screen{
    .self = ScreenId::chamber_mission_edit,
    .on_abort = ScreenId::chamber_set_menu,
    .title = mission_title_rows,
    .title_names_set = true,
    .prompt = "Select new ship:",
    .warning = file_warning_rows,
    .targets =
        [](const CurrentValues& current) {
          return std::vector{chamber_target(current.battle, current.mission)};
        },
};

constexpr Row set_title_rows[] = {
    {colour::yellow, "Edit all of", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::text},
    {colour::yellow, "mission set:"},
    {colour::yellow, "-----------------------------------------"},
};

constexpr Row set_warning_rows[] = {
    {colour::warning, "*WARNING* You are about to write changes to a mission set!"},
};

constexpr ShipEditScreen set_screen{
    .self = ScreenId::chamber_set_edit_all,
    .on_abort = ScreenId::chamber_set_menu,
    .title = set_title_rows,
    .title_names_set = true,
    .prompt = "Select new ship:",
    .warning = set_warning_rows,
    .targets = [](const CurrentValues& current) { return chamber_set_targets(current.battle); },
};

constexpr Row all_title_rows[] = {
    {colour::yellow, "Edit all Combat Chamber missions:"},
    {colour::yellow, "----------------------------------"},
};

constexpr Row all_warning_rows[] = {
    {colour::warning, "*WARNING* You are about to write changes to the Combat Chamber missions!"},
};

constexpr ShipEditScreen all_screen{
    .self = ScreenId::chamber_edit_all,
    .on_abort = ScreenId::chamber_menu,
    .title = all_title_rows,
    .title_names_set = false,
    .prompt = "Select new ship:",
    .warning = all_warning_rows,
    .targets = [](const CurrentValues&) { return all_chamber_targets(); },
};

}  // namespace

ScreenId chamber_mission_edit(Session& session) {
  return show_ship_edit(session, mission_screen);
}

ScreenId chamber_set_edit_all(Session& session) {
  return show_ship_edit(session, set_screen);
}

ScreenId chamber_edit_all(Session& session) {
  return show_ship_edit(session, all_screen);
}

}  // namespace hw
