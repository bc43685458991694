/*
 * Describes the campaign's two batch edits purely as ShipEditScreen data. The scope sets how far
 * the write reaches, so the title and warning have to be kept in step with it.
 */
#include "editor/campaign_batch_edit.hpp"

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

constexpr Row campaign_title_rows[] = {
    {colour::yellow, "Edit all battles, all missions:"},
    {colour::yellow, "--------------------------------"},
};

}  // namespace

// The header's extern declaration gives this constexpr object external linkage; without that
// include it would be local to this source file.
constexpr ShipEditScreen battle_edit_all{
    .self = ScreenId::battle_edit_all,
    .on_abort = ScreenId::battle_menu,
    .title = battle_title_rows,
    .prompt = "Select New Ship:",
    .warning = battle_warning_rows,
    .scope = Scope::battle,
};

constexpr ShipEditScreen campaign_edit_all{
    .self = ScreenId::campaign_edit_all,
    .on_abort = ScreenId::edit_ships_menu,
    .title = campaign_title_rows,
    .prompt = "Select new ship:",
    .warning = all_battles_warning_rows,
    .scope = Scope::all_campaign,
};

}  // namespace hw
