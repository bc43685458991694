/*
 * Turns search results into text for the terminal: labels, paths cut to a width, and notes on
 * where the search looked or stopped. Widths are counted in UTF-8 characters, one column each, so
 * shortened expects paths that shown_path has already made printable. It drops whole names from
 * the middle of a path while it can, and falls back to cut_middle when the names that must stay do
 * not fit.
 */
#include "installs/install_labels.hpp"

#include <vector>

#include "text/terminal_text.hpp"

namespace hw::installs {
namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6";

// The characters of valid UTF-8 text (as shown_path makes it), each with its bytes.
std::vector<std::string_view> characters(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size();) {
    // Bytes of the form 10xxxxxx continue a character, so the three bytes of the ellipsis come out
    // as one piece.
    std::size_t length = 1;
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
      ++length;
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

std::size_t width(std::string_view text) {
  return characters(text).size();
}

// The path's names, each with the separator that ends it (the last has none).
std::vector<std::string_view> parts(std::string_view path) {
  // A Windows path starts with its drive; in a POSIX path ("/", "~/") a backslash is a character.
  const bool posix = path.starts_with('/') || path.starts_with('~');
  // "C:\Games\TIE" gives "C:\", "Games\" and "TIE". Joining the parts gives the path again, and a
  // separator at the end adds no empty part.
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '/' || (path[i] == '\\' && !posix)) {
      out.push_back(path.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  if (start < path.size()) out.push_back(path.substr(start));
  return out;
}

// Cut in the middle wherever it must: a third from the start, the rest from the end.
std::string cut_middle(std::string_view text, std::size_t columns) {
  const std::vector<std::string_view> shown = characters(text);
  // One column goes to the ellipsis: with 10 columns, 3 characters come from the start and 6 from
  // the end. The caller must pass at least 1 column and a text wider than that, or the
  // subtractions wrap around.
  const std::size_t head = (columns - 1) / 3;
  std::string out;
  for (std::size_t i = 0; i < head; ++i) out += shown[i];
  out += ellipsis;
  for (std::size_t i = shown.size() - (columns - 1 - head); i < shown.size(); ++i) out += shown[i];
  return out;
}

std::string edition_files_text(const FoundFolder& folder) {
  const std::size_t all = files_of_edition(folder.edition);
  // The count is shown only for a folder that falls short, for example " (40 of 60 files)".
  if (holds_most_files(folder)) return "";
  return " (" + std::to_string(folder.files) + " of " + std::to_string(all) + " files)";
}

std::string launcher_text(Launcher launcher) {
  switch (launcher) {
    case Launcher::none:
      return "";
    case Launcher::heroic:
      return "Heroic";
    case Launcher::lutris:
      return "Lutris";
    case Launcher::bottles:
      return "Bottles";
  }
  return "";
}

std::string_view store_name(Store store) {
  switch (store) {
    case Store::steam:
      return "Steam";
    case Store::gog:
      return "GOG";
    case Store::retail_cd:
      return "retail CD";
    case Store::unknown:
      return "";
  }
  return "";
}

}  // namespace

std::string_view edition_text(Edition edition) {
  switch (edition) {
    case Edition::floppy_1994:
      return "1994 floppy edition";
    case Edition::cd_1995:
      return "1995 CD edition";
    case Edition::windows_1998:
      return "1998 Windows edition";
  }
  return "";
}

std::string store_text(const FoundFolder& folder) {
  std::string text = launcher_text(folder.launcher);
  // The comma is needed only between a launcher and a store, as in "Heroic, GOG in a Wine prefix".
  if (folder.store != Store::unknown && !text.empty()) text += ", ";
  text += store_name(folder.store);
  if (folder.prefix == Prefix::wine) text += " in a Wine prefix";
  if (folder.prefix == Prefix::proton) text += " in a Proton prefix";
  return text;
}

std::string label(const FoundFolder& folder) {
  return store_text(folder) + ", " + std::string(edition_text(folder.edition)) +
         edition_files_text(folder);
}

std::string shown_path(std::string_view path) {
  return text::printable_path(path);
}

// The other paths must be in their shown form too, since their names are compared with this path's
// as text.
std::string shortened(std::string_view shown, std::size_t columns,
                      std::span<const std::string> others) {
  if (width(shown) <= columns) return std::string(shown);
  if (columns == 0) return {};
  const std::vector<std::string_view> names = parts(shown);
  // Below 8 columns, or with fewer than three names, there is no middle worth dropping by whole
  // names.
  if (columns < 8 || names.size() < 3) return cut_middle(shown, columns);
  // The gap copies the separator of the first name, so a Windows path keeps its backslashes. With
  // three or more names, the first surely ends in one.
  const char first_end = names.front().back();
  const std::string gap = std::string(ellipsis) + (first_end == '\\' ? '\\' : '/');
  const auto shown_with = [&](const std::vector<bool>& keep) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (keep[i]) {
        // A run of dropped names gets a single gap, placed where a kept name comes just before it.
        // Index i - 1 is valid because the first name is always kept.
        out += names[i];
      } else if (keep[i - 1]) {
        out += gap;
      }
    }
    return out;
  };
  // The first name and the last two always, and the first name in which each other path parts
  // from this one; then as many names from the start as fit (they name the library or the
  // prefix), and then from the end.
  std::vector<bool> keep(names.size(), false);
  keep[0] = keep[names.size() - 2] = keep[names.size() - 1] = true;
  std::vector<bool> apart = keep;
  for (const std::string& other : others) {
    const std::vector<std::string_view> theirs = parts(other);
    // Counts the leading names both paths share, which is also the index of the first name that
    // differs.
    std::size_t same = 0;
    while (same < names.size() && same < theirs.size() && names[same] == theirs[same]) ++same;
    if (same < names.size() && other != shown) apart[same] = true;
  }
  // The distinguishing names are taken all together or not at all.
  if (width(shown_with(apart)) <= columns) keep = apart;
  if (width(shown_with(keep)) > columns) return cut_middle(shown, columns);
  // Tries one more name and takes it back if the result grows too wide. A name already kept counts
  // as a success, so the loops pass over it.
  const auto grow = [&](std::size_t i) {
    if (keep[i]) return true;
    keep[i] = true;
    if (width(shown_with(keep)) <= columns) return true;
    keep[i] = false;
    return false;
  };
  // Stops at the first name that does not fit. "/home/me/Games/old/tie/MISSION" in 24 columns
  // starts as "/…/tie/MISSION" and gains "home/" and "me/" for 22 columns; "Games/" would make 28,
  // and from the end "old/" would make 26.
  for (std::size_t i = 1; i + 2 < names.size() && grow(i); ++i) {
  }
  for (std::size_t i = names.size() - 3; i > 0 && grow(i); --i) {
  }
  return shown_with(keep);
}

std::string home_as_tilde(std::string_view path, std::string_view home) {
  while (home.size() > 1 && home.ends_with('/')) home.remove_suffix(1);
  // The character after the home must be a slash, so "/home/meg" is not taken to lie in
  // "/home/me". The home folder itself stays as it is, and so does every path when the home is "/"
  // or empty.
  if (home.size() < 2 || !path.starts_with(home) || path.size() == home.size() ||
      path[home.size()] != '/') {
    return std::string(path);
  }
  return "~" + std::string(path.substr(home.size()));
}

std::string places_text(const SearchResult& result, std::string_view home) {
  std::string text;
  const std::vector<std::string>& places = result.looked_in;
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Three places read as "a, b and c", two as "a and b".
    if (i > 0) text += i + 1 == places.size() ? " and " : ", ";
    // The home goes through shown_path as well, so that both sides are compared in the same form.
    text += home_as_tilde(shown_path(places[i]), shown_path(home));
  }
  return text;
}

std::vector<std::string> cut_short_lines(const SearchResult& result) {
  std::vector<std::string> lines;
  for (const CutShort& cut : result.cut_short) {
    // The number is the count of looks made in that place when its budget ran out.
    lines.push_back("the search was cut short in " + shown_path(cut.place) + " (" +
                    std::to_string(cut.folders) + " folders); name the folder with -C");
  }
  return lines;
}

}  // namespace hw::installs
