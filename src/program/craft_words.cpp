/*
 * Turns a player's word for a craft into its code, and lists the crafts an edition offers. The
 * word and each craft's name are brought to one plain form and compared: an equal name settles the
 * search, otherwise the crafts the word fits are gathered and exactly one must remain. The edition
 * is checked last, so a craft that is known but not offered gets a refusal of its own.
 */
#include "program/craft_words.hpp"

#include <vector>

#include "missions/crafts.hpp"
#include "text/ascii_case.hpp"
#include "text/quoted_argument.hpp"

namespace hw {
namespace {

// Lower case, '-' and '_' as spaces, one space between words and none at either end.
std::string normalised(std::string_view words) {
  std::string out;
  for (const char c : words) {
    const char lowered = text::ascii_lower(c == '-' || c == '_' ? ' ' : c);
    // A space at the start or after another is dropped, so " TIE--Defender" becomes "tie
    // defender".
    if (lowered == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += lowered;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Whether `word` (normalised) is, or begins, the name, the name without "tie ", or one word of it.
bool fits(std::string_view word, std::string_view name) {
  // Any name starts with an empty word, so without this a word of dashes alone would fit every
  // craft.
  if (word.empty()) return false;
  if (name.starts_with(word)) return true;
  for (std::size_t space = name.find(' '); space != std::string_view::npos;
       space = name.find(' ', space + 1)) {
    if (name.substr(space + 1).starts_with(word)) return true;
  }
  return false;
}

}  // namespace

std::string craft_names_of(Edition edition) {
  std::string names;
  for (const Craft& craft : crafts) {
    if (!offered_in(craft, edition)) continue;
    if (!names.empty()) names += ", ";
    names += craft.name;
  }
  return names;
}

std::variant<CraftCode, CraftWordError> craft_named(std::string_view words, Edition edition) {
  const std::string word = normalised(words);
  std::vector<const Craft*> matches;
  for (const Craft& craft : crafts) {
    const std::string name = normalised(craft.name);
    // A whole name wins over longer names it also begins, so the matches gathered so far are
    // replaced and the search ends.
    if (name == word) {
      matches.assign(1, &craft);
      break;
    }
    if (fits(word, name)) matches.push_back(&craft);
  }
  const std::string names = craft_names_of(edition);
  if (matches.empty()) {
    return CraftWordError{"no craft is named " + quoted(words) + "; the crafts are " + names};
  }
  if (matches.size() > 1) {
    std::string message = quoted(words) + " could be";
    for (const Craft* craft : matches) message += " '" + std::string(craft->name) + "'";
    return CraftWordError{message + "; the crafts are " + names};
  }
  if (!offered_in(*matches.front(), edition)) {
    return CraftWordError{"the " + std::string(matches.front()->name) +
                          " is not flown in this folder's edition; its crafts are " + names};
  }
  return matches.front()->code;
}

}  // namespace hw
