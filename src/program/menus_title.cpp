/*
 * Builds the window title from up to three parts: the program's name, what the folder is, and the
 * folder's path. The caller's label is used when there is one; otherwise the edition is worked out
 * from the folder's names and its parent's entries. The path is made printable first and shortened
 * afterwards, so the limit counts the characters shown.
 */
#include "program/menus_title.hpp"

#include <optional>
#include <vector>

#include "installs/edition_marks.hpp"
#include "installs/install_labels.hpp"
#include "installs/install_search.hpp"
#include "text/terminal_text.hpp"

namespace hw {
namespace {

constexpr std::size_t path_room = 40;
constexpr std::string_view dash = " \xE2\x80\x94 ";
constexpr std::string_view ellipsis = "\xE2\x80\xA6";

// Where each character of UTF-8 `text` starts.
std::vector<std::size_t> character_starts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so "é" (C3 A9) adds one start and a cut at
    // a start never splits it.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  return starts;
}

// The folder's edition from its names and those of the folder holding it.
std::string edition_label(const installs::SystemView& system, std::span<const std::string> names,
                          std::string_view folder) {
  std::vector<installs::FolderEntry> entries;
  entries.reserve(names.size());
  for (const std::string& name : names) entries.push_back({name, installs::EntryKind::file});
  const std::size_t last = folder.find_last_of("/\\");
  // Stays empty when the path has no separator or the parent cannot be looked at; the edition is
  // then judged from the names alone.
  std::vector<installs::FolderEntry> beside;
  if (last != std::string_view::npos) {
    // For "/MISSION" the separator is at 0, and keeping one character gives "/" instead of an
    // empty path.
    const std::string parent(folder.substr(0, last == 0 ? 1 : last));
    if (std::optional<installs::FolderLook> look = system.look(parent)) {
      beside = std::move(look->entries);
    }
  }
  const std::optional<installs::Edition> edition =
      installs::mission_folder_edition(entries, beside);
  return edition ? std::string(installs::edition_text(*edition)) : std::string();
}

}  // namespace

std::string menus_title_text(std::string_view what, std::string_view folder) {
  const std::vector<std::size_t> starts = character_starts(folder);
  std::string shown(folder);
  // With 50 characters, starts[50 - 39] is the twelfth, which leaves 39 and the ellipsis: 40 in
  // all.
  if (starts.size() > path_room) {
    // The end of the path that fits beside "…", from a separator where one lets it.
    std::size_t from = starts[starts.size() - (path_room - 1)];
    const std::size_t separator = folder.find_first_of("/\\", from);
    // A separator that ends the path is passed over, since cutting there would leave no folder
    // name.
    if (separator != std::string_view::npos && separator + 1 < folder.size()) from = separator;
    shown = std::string(ellipsis) + std::string(folder.substr(from));
  }
  std::string title = "hangarwright";
  if (!what.empty()) title += std::string(dash) + std::string(what);
  return title + std::string(dash) + shown;
}

std::string menus_title(FileSystem& files, const installs::SystemView& system,
                        std::span<const std::string> names, std::string_view found) {
  const Result<std::string> folder = files.current_folder();
  if (!folder.ok()) return {};
  const std::string what =
      found.empty() ? edition_label(system, names, folder.value()) : std::string(found);
  return menus_title_text(what, text::printable_path(folder.value()));
}

}  // namespace hw
