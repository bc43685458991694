#include "program/craft_words.hpp"

#include <vector>

#include "text/ascii_case.hpp"
#include "text/quoted_argument.hpp"

namespace hw {
namespace {

// Lower case, '-' and '_' as spaces, one space between words and none at either end.
std::string normalised(std::string_view words) {
  std::string out;
  for (const char c : words) {
    const char lowered = text::ascii_lower(c == '-' || c == '_' ? ' ' : c);
    if (lowered == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += lowered;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Whether `word` (normalised) is, or begins, the name, the name without "tie ", or one word of it.
bool fits(std::string_view word, std::string_view name) {
  if (word.empty()) return false;
  if (name.starts_with(word)) return true;
  for (std::size_t space = name.find(' '); space != std::string_view::npos;
       space = name.find(' ', space + 1)) {
    if (name.substr(space + 1).starts_with(word)) return true;
  }
  return false;
}

int all_choices() {
  return craft_choices_in(Edition::thirteen_battles);
}

}  // namespace

std::string craft_names_of(Edition edition) {
  std::string names;
  for (int choice = 1; choice <= craft_choices_in(edition); ++choice) {
    if (!names.empty()) names += ", ";
    names += craft_name(craft_for_choice(choice));
  }
  return names;
}

std::variant<CraftCode, CraftWordError> craft_named(std::string_view words, Edition edition) {
  const std::string word = normalised(words);
  std::vector<int> matches;
  for (int choice = 1; choice <= all_choices(); ++choice) {
    const std::string name = normalised(craft_name(craft_for_choice(choice)));
    if (name == word) {
      matches.assign(1, choice);
      break;
    }
    if (fits(word, name)) matches.push_back(choice);
  }
  const std::string names = craft_names_of(edition);
  if (matches.empty()) {
    return CraftWordError{"no craft is named " + quoted(words) + "; the crafts are " + names};
  }
  if (matches.size() > 1) {
    std::string message = quoted(words) + " could be";
    for (const int choice : matches) message += " '" + craft_name(craft_for_choice(choice)) + "'";
    return CraftWordError{message + "; the crafts are " + names};
  }
  if (matches.front() > craft_choices_in(edition)) {
    return CraftWordError{"the " + craft_name(craft_for_choice(matches.front())) +
                          " is not flown in this folder's edition; its crafts are " + names};
  }
  return craft_for_choice(matches.front());
}

}  // namespace hw
