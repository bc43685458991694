#include "installs/edition_marks.hpp"

#include <algorithm>

#include "missions/catalogue.hpp"
#include "text/ascii_case.hpp"

namespace hw::installs {

const std::array<std::string_view, 45> thirteen_battle_files = {
    "B8M1AM.TIE",  "B8M2DM.TIE",  "B8M3DM.TIE",  "B8M4DM.TIE",  "B8M5DM.TIE",  "B8M6DM.TIE",
    "B9M1DW.TIE",  "B9M2DW.TIE",  "B9M3DW.TIE",  "B9M4DW.TIE",  "B9M5DW.TIE",  "B9M6DW.TIE",
    "B10M1GW.TIE", "B10M2GW.TIE", "B10M3AM.TIE", "B10M4MM.TIE", "B10M5MM.TIE", "B10M6MW.TIE",
    "B11M1MW.TIE", "B11M2MW.TIE", "B11M3MW.TIE", "B11M4MW.TIE", "B11M5MW.TIE", "B11M6MW.TIE",
    "B11M7MW.TIE", "B12M1AM.TIE", "B12M2AM.TIE", "B12M3GM.TIE", "B12M4MM.TIE", "B12M5MM.TIE",
    "B12M6MM.TIE", "B12M7MM.TIE", "B13M1MM.TIE", "B13M2MM.TIE", "B13M3MM.TIE", "B13M4MM.TIE",
    "B13M5AW.TIE", "B13M6AW.TIE", "B13M7AW.TIE", "B13M8AW.TIE", "HM1W.TIE",    "HM2W.TIE",
    "HM3M.TIE",    "HM4M.TIE",    "TRAIN.TIE",
};

namespace {

bool is_catalogue_file(std::string_view name) {
  const auto same = [name](std::string_view file) { return text::same_ignoring_case(name, file); };
  return std::any_of(campaign_missions.begin(), campaign_missions.end(),
                     [&](const CampaignMission& m) { return same(m.file_name); }) ||
         std::any_of(chamber_missions.begin(), chamber_missions.end(),
                     [&](const ChamberMission& m) { return same(m.file_name); });
}

bool holds_file(std::span<const FolderEntry> entries, std::string_view name) {
  return std::any_of(entries.begin(), entries.end(), [name](const FolderEntry& e) {
    return e.kind == EntryKind::file && text::same_ignoring_case(e.name, name);
  });
}

}  // namespace

std::optional<Edition> mission_folder_edition(std::span<const FolderEntry> mission_entries,
                                              std::span<const FolderEntry> beside) {
  const bool missions = std::any_of(
      mission_entries.begin(), mission_entries.end(),
      [](const FolderEntry& e) { return e.kind == EntryKind::file && is_catalogue_file(e.name); });
  if (!missions) return std::nullopt;
  if (holds_file(beside, windows_edition_program)) return Edition::windows_1998;
  const bool thirteen =
      std::any_of(thirteen_battle_files.begin(), thirteen_battle_files.end(),
                  [&](std::string_view name) { return holds_file(mission_entries, name); });
  return thirteen ? Edition::cd_1995 : Edition::floppy_1994;
}

}  // namespace hw::installs
