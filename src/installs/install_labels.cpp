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
  const std::size_t head = (columns - 1) / 3;
  std::string out;
  for (std::size_t i = 0; i < head; ++i) out += shown[i];
  out += ellipsis;
  for (std::size_t i = shown.size() - (columns - 1 - head); i < shown.size(); ++i) out += shown[i];
  return out;
}

std::string edition_files_text(const FoundFolder& folder) {
  const std::size_t all = files_of_edition(folder.edition);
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
  return text::printable(path,
                         path.starts_with('/') ? text::Backslash::escaped : text::Backslash::kept);
}

std::string shortened(std::string_view shown, std::size_t columns) {
  if (width(shown) <= columns) return std::string(shown);
  if (columns < 8) return std::string(shown.substr(0, columns));
  const std::vector<std::string_view> names = parts(shown);
  // The first name and the last two always; then as many names from the start as fit (they
  // name the library or the prefix), and then from the end.
  std::size_t head = 1;
  std::size_t tail = names.size() >= 3 ? 2 : 0;
  const auto fits = [&](std::size_t h, std::size_t t) {
    std::size_t used = width(ellipsis) + (t > 0 ? 1 : 0);
    for (std::size_t i = 0; i < h; ++i) used += width(names[i]);
    for (std::size_t i = names.size() - t; i < names.size(); ++i) used += width(names[i]);
    return h + t < names.size() && used <= columns;
  };
  if (tail == 0 || !fits(head, tail)) return cut_middle(shown, columns);
  while (fits(head + 1, tail)) ++head;
  while (fits(head, tail + 1)) ++tail;
  std::string out;
  for (std::size_t i = 0; i < head; ++i) out += names[i];
  out += ellipsis;
  const char first_end = names.front().back();
  out += first_end == '/' || first_end == '\\' ? first_end : '/';
  for (std::size_t i = names.size() - tail; i < names.size(); ++i) out += names[i];
  return out;
}

std::string home_as_tilde(std::string_view path, std::string_view home) {
  while (home.size() > 1 && home.ends_with('/')) home.remove_suffix(1);
  if (home.size() < 2 || !path.starts_with(home) || path.size() == home.size() ||
      path[home.size()] != '/') {
    return std::string(path);
  }
  return "~" + std::string(path.substr(home.size()));
}

std::string places_text(const SearchResult& result) {
  std::string text;
  const std::vector<std::string>& places = result.looked_in;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (i > 0) text += i + 1 == places.size() ? " and " : ", ";
    text += shown_path(places[i]);
  }
  return text;
}

std::vector<std::string> cut_short_lines(const SearchResult& result) {
  std::vector<std::string> lines;
  for (const CutShort& cut : result.cut_short) {
    lines.push_back("the search was cut short in " + shown_path(cut.place) + " (" +
                    std::to_string(cut.folders) + " folders); name the folder with -C");
  }
  return lines;
}

}  // namespace hw::installs
