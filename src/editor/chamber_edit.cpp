/*
 * Describes the Combat Chamber's three ship edits as ShipEditScreen data, from one mission through
 * one set to all sets. They differ in scope, in the wording of title and warning, and in where 'E'
 * leads. The single-mission edit also has a step that reads its file before the questions.
 */
#include "editor/chamber_edit.hpp"

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

// Nothing of the file is shown, but it is read before anything is asked: a file no write would
// take ends the screen here.
void read_file_first(Session& session) {
  const CurrentValues& current = session.current;
  const MissionTarget target = chamber_target(current.battle, current.mission);
  (void)read_setting_to_change(session.files, current.file_name, target.craft_position);
}

// Insert::text stands for the set's title, so a screen that uses these rows sets title_names_set;
// the mission is the second number because the first is the set.
constexpr Row mission_title_rows[] = {
    {colour::yellow, "Edit", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::text},
    {colour::yellow, "missions, Mission", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::second_number},
    {colour::yellow, ":"},
    {colour::yellow, "-------------------------------------------"},
};

constexpr Row set_title_rows[] = {
    {colour::yellow, "Edit all of", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::text},
    {colour::yellow, "mission set:"},
    {colour::yellow, "-----------------------------------------"},
};

// Inserts nothing, so the warning reads the same for each set; the title above it is what names
// the set.
constexpr Row set_warning_rows[] = {
    {colour::warning, "*WARNING* You are about to write changes to a mission set!"},
};

constexpr Row all_title_rows[] = {
    {colour::yellow, "Edit all Combat Chamber missions:"},
    {colour::yellow, "----------------------------------"},
};

constexpr Row all_warning_rows[] = {
    {colour::warning, "*WARNING* You are about to write changes to the Combat Chamber missions!"},
};

}  // namespace

// The only edit here with a details step: it works on a single mission, so there is one file to
// read first.
constexpr ShipEditScreen chamber_mission_edit{
    .self = ScreenId::chamber_mission_edit,
    .on_abort = ScreenId::chamber_set_menu,
    .title = mission_title_rows,
    .title_names_set = true,
    .prompt = "Select new ship:",
    .warning = file_warning_rows,
    .scope = Scope::chamber_mission,
    .details = read_file_first,
};

constexpr ShipEditScreen chamber_set_edit_all{
    .self = ScreenId::chamber_set_edit_all,
    .on_abort = ScreenId::chamber_set_menu,
    .title = set_title_rows,
    .title_names_set = true,
    .prompt = "Select new ship:",
    .warning = set_warning_rows,
    .scope = Scope::set,
};

// Its title has no insert, so title_names_set is left out. 'E' leads to chamber_menu and not to
// chamber_set_menu, as this edit is reached without choosing a set.
constexpr ShipEditScreen chamber_edit_all{
    .self = ScreenId::chamber_edit_all,
    .on_abort = ScreenId::chamber_menu,
    .title = all_title_rows,
    .prompt = "Select new ship:",
    .warning = all_warning_rows,
    .scope = Scope::all_chamber,
};

}  // namespace hw
