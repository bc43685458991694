/*
 * Tells an edition by comparing folder entries with the mission catalogue, ignoring case and
 * counting only entries that are files. mission_folder_edition first asks whether the folder holds
 * missions at all, then looks for the strongest mark of an edition. The two counting functions
 * give the files held and the files expected, so a caller can see how complete a folder is.
 */
#include "installs/edition_marks.hpp"

#include <algorithm>
#include <set>
#include <string>

#include "missions/catalogue.hpp"
#include "text/ascii_case.hpp"

namespace hw::installs {

namespace {

// The training mission is not tested here, so callers that want it compare with training_file_name
// themselves.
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

bool marks_thirteen_battles(std::string_view file_name) {
  return only_in_thirteen_battles(file_name) ||
         text::same_ignoring_case(file_name, training_file_name);
}

std::optional<Edition> mission_folder_edition(std::span<const FolderEntry> mission_entries,
                                              std::span<const FolderEntry> beside) {
  const bool missions = std::any_of(
      mission_entries.begin(), mission_entries.end(),
      [](const FolderEntry& e) { return e.kind == EntryKind::file && is_catalogue_file(e.name); });
  // A folder whose only known file is the training mission also ends here, without an edition.
  if (!missions) return std::nullopt;
  // The Windows program is tested before the 13-battle files, because a folder with both would
  // otherwise be taken for the 1995 edition.
  if (holds_file(beside, windows_edition_program)) return Edition::windows_1998;
  const bool thirteen =
      std::any_of(mission_entries.begin(), mission_entries.end(), [](const FolderEntry& e) {
        return e.kind == EntryKind::file && marks_thirteen_battles(e.name);
      });
  return thirteen ? Edition::cd_1995 : Edition::floppy_1994;
}

std::size_t catalogue_files_held(std::span<const FolderEntry> mission_entries) {
  std::set<std::string> names;
  for (const FolderEntry& e : mission_entries) {
    const bool training = text::same_ignoring_case(e.name, training_file_name);
    if (e.kind == EntryKind::file && (training || is_catalogue_file(e.name))) {
      // Lowering the name makes two entries that differ only in case, possible on a case-sensitive
      // file system, count as one.
      names.insert(text::ascii_lowered(e.name));
    }
  }
  return names.size();
}

std::size_t files_of_edition(Edition edition) {
  // The 1995 and 1998 editions share one file list, so both map to the catalogue's
  // thirteen_battles.
  const hw::Edition files =
      edition == Edition::floppy_1994 ? hw::Edition::sixty_files : hw::Edition::thirteen_battles;
  // The training mission is in neither catalogue list and is added by hand: 104 listed files and
  // this one make 105.
  const std::size_t training = files == hw::Edition::thirteen_battles ? 1 : 0;
  return campaign_missions_of(files).size() + chamber_missions_of(files).size() + training;
}

}  // namespace hw::installs
