#include "installs/install_labels.hpp"

#include <vector>

namespace hw::installs {
namespace {

// The characters of UTF-8 text, each with its bytes; a control character (C0, DEL or C1)
// becomes '?'.
std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    if (i + length > text.size()) length = 1;
    std::string character(text.substr(i, length));
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (lead < 0x20 || lead == 0x7F || c1 || (length == 1 && lead >= 0x80)) character = "?";
    out.push_back(std::move(character));
    i += length;
  }
  return out;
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
  std::string text = folder.store == Store::steam ? "Steam"
                     : folder.store == Store::gog ? "GOG"
                                                  : "retail CD";
  if (folder.prefix == Prefix::wine) text += " in a Wine prefix";
  if (folder.prefix == Prefix::proton) text += " in a Proton prefix";
  return text;
}

std::string label(const FoundFolder& folder) {
  return store_text(folder) + ", " + std::string(edition_text(folder.edition));
}

std::string shown_path(std::string_view path, std::size_t columns) {
  const std::vector<std::string> shown = characters(path);
  std::string text;
  if (shown.size() <= columns || columns < 8) {
    for (const std::string& c : shown) text += c;
    return text;
  }
  // The first folder's name, then as much of the end as fits: the end tells the editions of
  // one install apart.
  std::size_t head = 1;
  while (head < columns / 3 && shown[head] != "/" && shown[head] != "\\") ++head;
  ++head;
  for (std::size_t i = 0; i < head; ++i) text += shown[i];
  text += "\xE2\x80\xA6";
  for (std::size_t i = shown.size() - (columns - head - 1); i < shown.size(); ++i) {
    text += shown[i];
  }
  return text;
}

std::string places_text(const SearchResult& result) {
  std::string text;
  const std::vector<std::string>& places = result.looked_in;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (i > 0) text += i + 1 == places.size() ? " and " : ", ";
    text += shown_path(places[i], places[i].size());
  }
  return text;
}

}  // namespace hw::installs
