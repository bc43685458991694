/*
 * Turns target words into a sorted list of missions without repeats. mission_word recognises a
 * single mission's name against the whole catalogue, whatever the edition. resolve_targets then
 * holds each word to the folder's edition, expands it into missions and refuses one that is named
 * twice. Messages quote the word as it was typed, which is why each TargetWord keeps it.
 */
#include "program/command_targets.hpp"

#include <algorithm>
#include <tuple>

#include "text/quoted_argument.hpp"

namespace hw {
namespace {

// Raises only ASCII a to z and leaves other bytes alone, so the result does not depend on the
// locale.
std::string upper(std::string_view word) {
  std::string out(word);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string_view stem(std::string_view file_name) {
  // Cuts at the first dot; with none, find gives npos and substr keeps the whole name.
  return file_name.substr(0, file_name.find('.'));
}

// "B3M2" of "B3M2BM.TIE".
std::string campaign_short(const CampaignMission& m) {
  return "B" + std::to_string(m.battle) + "M" + std::to_string(m.mission);
}

std::string edition_words(Edition edition) {
  return "this folder's edition has battles 1 to " + std::to_string(battles_in(edition)) +
         " and Combat Chamber sets 1 to " + std::to_string(chamber_sets_in(edition));
}

std::vector<MissionTarget> targets_of(const TargetWord& word, Edition edition) {
  switch (word.kind) {
    case TargetWord::one_mission:
      if (word.family == Family::campaign) return {campaign_target(word.number, word.mission)};
      return {chamber_target(word.number, word.mission)};
    case TargetWord::battle:
      // Neither this call nor the one for a set is given the edition, so outside() has to pass the
      // word first.
      return battle_targets(word.number);
    case TargetWord::set:
      return chamber_set_targets(word.number);
    case TargetWord::campaign:
      return all_campaign_targets(edition);
    case TargetWord::chamber:
      return all_chamber_targets(edition);
  }
  return {};
}

// Why the edition has no such target; none when it has.
std::optional<std::string> outside(const TargetWord& word, Edition edition) {
  const bool campaign = word.kind == TargetWord::battle ||
                        (word.kind == TargetWord::one_mission && word.family == Family::campaign);
  const bool chamber = word.kind == TargetWord::set ||
                       (word.kind == TargetWord::one_mission && word.family == Family::chamber);
  // For a word that means the whole campaign or chamber this number goes unused: the test below
  // needs one of the two flags. Those words cannot fall outside, as their lists are made for the
  // edition.
  const int last = campaign ? battles_in(edition) : chamber_sets_in(edition);
  if ((campaign || chamber) && (word.number < 1 || word.number > last)) {
    return quoted(word.written) + " is not in this folder: " + edition_words(edition);
  }
  return std::nullopt;
}

bool same_mission(const MissionTarget& a, const MissionTarget& b) {
  return a.family == b.family && a.number == b.number && a.mission == b.mission;
}

// Catalogue order: campaign first, then battle (set) and mission ascending.
bool before(const MissionTarget& a, const MissionTarget& b) {
  const auto key = [](const MissionTarget& t) {
    return std::tuple(t.family == Family::campaign ? 0 : 1, t.number, t.mission);
  };
  return key(a) < key(b);
}

}  // namespace

// Takes "b3m2bm.tie", "B3M2BM" and "b3m2" alike: the word is raised, loses ".TIE" and is compared
// with the file's stem and the short form. Only the typed word is raised, so the catalogue's names
// must be in upper case.
std::optional<TargetWord> mission_word(std::string_view word) {
  std::string name = upper(word);
  if (name.ends_with(".TIE")) name.resize(name.size() - 4);
  for (const CampaignMission& m : campaign_missions) {
    if (name == stem(m.file_name) || name == campaign_short(m)) {
      return TargetWord{TargetWord::one_mission, Family::campaign, m.battle, m.mission,
                        std::string(word)};
    }
  }
  for (const ChamberMission& m : chamber_missions) {
    if (name == stem(m.file_name)) {
      return TargetWord{TargetWord::one_mission, Family::chamber, m.set, m.mission,
                        std::string(word)};
    }
  }
  return std::nullopt;
}

std::variant<std::vector<MissionTarget>, TargetError> resolve_targets(
    std::span<const TargetWord> words, Edition edition) {
  std::vector<MissionTarget> targets;
  std::vector<std::string> named_by;  // the word that took in each target
  for (const TargetWord& word : words) {
    if (std::optional<std::string> why = outside(word, edition)) return TargetError{*why};
    for (const MissionTarget& target : targets_of(word, edition)) {
      const auto known = std::find_if(targets.begin(), targets.end(), [&](const MissionTarget& t) {
        return same_mission(t, target);
      });
      if (known != targets.end()) {
        // named_by runs parallel to targets, so the position found in one is the word's position
        // in the other. If a battle 3 word is followed by "b3m2", the message quotes both.
        const std::string& first = named_by[static_cast<std::size_t>(known - targets.begin())];
        return TargetError{mission_name(target) + " is named twice, by " + quoted(first) +
                           " and by " + quoted(word.written) + "; name each mission once"};
      }
      targets.push_back(target);
      named_by.push_back(word.written);
    }
  }
  // Sorting has to wait until the last word, because it breaks the pairing with named_by. It also
  // makes the order of typing irrelevant: a randomize draws in this order, so the same missions
  // and seed give the same craft.
  std::sort(targets.begin(), targets.end(), before);
  return targets;
}

std::string mission_name(const MissionTarget& target) {
  if (target.family == Family::campaign) {
    return "B" + std::to_string(target.number) + "M" + std::to_string(target.mission);
  }
  // Chamber missions have no short form in mission_word, so they go by the stem, which can be
  // typed back as a target.
  return std::string(stem(target.file_name));
}

}  // namespace hw
