// The words of the commands that write: targets, crafts and options as players type them, and
// every refusal naming the word and what would be taken.
#include "program/write_words.hpp"

#include <gtest/gtest.h>

#include <variant>

#include "program/command_plan.hpp"
#include "program/craft_words.hpp"

namespace hw::test {
namespace {

using Words = std::vector<std::string_view>;

// No edition is passed here, so the result depends only on the command and its words. Which
// battles, sets and crafts a folder has is settled later, in plan_command.
std::variant<CommandRequest, CommandWordsError> parse(WriteCommand command, Words words) {
  return parse_command_words(command, words);
}

// The missions a command's words name in `edition`, as "B3M2 HD1W ..."; or the refusal.
std::string planned(WriteCommand command, Words words, Edition edition = Edition::sixty_files) {
  // Two steps can refuse: reading the words, then planning them against the edition. Either
  // refusal comes back as "2: " and its message, which no mission name starts with, so one string
  // comparison covers both outcomes.
  const auto request = parse(command, words);
  if (const auto* error = std::get_if<CommandWordsError>(&request)) return "2: " + error->message;
  const auto plan = plan_command(std::get<CommandRequest>(request), edition, 1);
  if (const auto* error = std::get_if<PlanError>(&plan)) return "2: " + error->message;
  std::string names;
  for (const PlannedFile& file : std::get<CommandPlan>(plan).files) {
    // A blank goes before each name but the first, so blanks plus one is the number of missions:
    // 35 blanks mean 36. The counts of whole campaigns and chambers rest on this.
    names += (names.empty() ? "" : " ") + mission_name(file.target);
  }
  return names;
}

TEST(WriteWords, TargetsByTheNamesPlayersUse) {
  struct Case {
    Words words;
    std::string missions;
    Edition edition = Edition::sixty_files;
  };
  // Rows without an edition are planned for sixty_files. Set 7 and battles 10 and 13 need
  // thirteen_battles, since the other edition ends at battle 7 and set 6.
  const Case cases[] = {
      {{"B3M2"}, "B3M2"},
      {{"b3m2"}, "B3M2"},
      {{"B3M2BM.TIE"}, "B3M2"},
      {{"b3m2bm.tie"}, "B3M2"},
      {{"B3M2BM"}, "B3M2"},
      {{"HD1W"}, "HD1W"},
      {{"hd1w.TIE"}, "HD1W"},
      // Written in any order, written in catalogue order: campaign first.
      {{"HD1W", "B7M5", "B1M1"}, "B1M1 B7M5 HD1W"},
      {{"--battle", "6"}, "B6M1 B6M2 B6M3 B6M4"},
      {{"--battle=6", "HF1W"}, "B6M1 B6M2 B6M3 B6M4 HF1W"},
      {{"--set", "2"}, "HI1W HI2W HI3M HI4M"},
      {{"--set=7"}, "HM1W HM2W HM3M HM4M", Edition::thirteen_battles},
      {{"--battle", "13"},
       "B13M1 B13M2 B13M3 B13M4 B13M5 B13M6 B13M7 B13M8",
       Edition::thirteen_battles},
      {{"B10M4MM.TIE"}, "B10M4", Edition::thirteen_battles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    EXPECT_EQ(planned(WriteCommand::beam, c.words, c.edition), c.missions);
  }
  const std::string campaign = planned(WriteCommand::beam, {"--campaign"});
  EXPECT_EQ(std::count(campaign.begin(), campaign.end(), ' ') + 1, 36);
  const std::string chamber = planned(WriteCommand::beam, {"--chamber"}, Edition::thirteen_battles);
  EXPECT_EQ(std::count(chamber.begin(), chamber.end(), ' ') + 1, 28);
  // With no target at all, restore_defaults takes every mission of the edition: the campaign's 36
  // and the chamber's 24 make 60. `set` without a target is refused instead.
  const std::string every = planned(WriteCommand::restore_defaults, {});
  EXPECT_EQ(std::count(every.begin(), every.end(), ' ') + 1, 60);
}

TEST(WriteWords, ACraftByAnyOfItsNames) {
  struct Case {
    std::string_view words;
    CraftCode craft;
  };
  // Case, hyphens and extra blanks do not matter, and part of a name is enough when it fits one
  // craft. `boat` gives the Missile Boat alone although "Gunboat" ends in the same letters, so
  // letters inside a word do not count as a match.
  const Case cases[] = {
      {"defender", tie_defender},     {"TIE Defender", tie_defender},
      {"tie-defender", tie_defender}, {"DEF", tie_defender},
      {"fighter", tie_fighter},       {"interceptor", tie_interceptor},
      {"bomber", tie_bomber},         {"advanced", tie_advanced},
      {"gunboat", assault_gunboat},   {"Assault Gunboat", assault_gunboat},
      {"missile-boat", missile_boat}, {"missile boat", missile_boat},
      {"boat", missile_boat},         {"  tie   bomber ", tie_bomber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    // The Missile Boat is flown in thirteen_battles; for sixty_files the row `missile-boat` would
    // be refused.
    const auto named = craft_named(c.words, Edition::thirteen_battles);
    ASSERT_TRUE(std::holds_alternative<CraftCode>(named))
        << std::get<CraftWordError>(named).message;
    EXPECT_EQ(std::get<CraftCode>(named), c.craft);
  }
  // Unquoted words after the targets are one craft's name.
  const auto request = parse(WriteCommand::set, {"B3M2", "tie", "defender", "--beam"});
  ASSERT_TRUE(std::holds_alternative<CommandRequest>(request));
  // The request keeps the craft as text, its words joined by one blank, and not as a CraftCode:
  // whether a craft is flown depends on the edition, which is not known at this step.
  EXPECT_EQ(std::get<CommandRequest>(request).craft, "tie defender");
  EXPECT_EQ(std::get<CommandRequest>(request).beam, tractor_beam);
}

TEST(WriteWords, RefusesWithTheWordAndWhatWouldBeTaken) {
  // The ending for sixty_files, without the Missile Boat. A `set` that names no craft lists the
  // Missile Boat too, so its row spells out its own list.
  const std::string crafts =
      "; the crafts are TIE Fighter, TIE Interceptor, TIE Bomber, TIE Advanced, Assault Gunboat, "
      "TIE Defender";
  struct Case {
    WriteCommand command;
    Words words;
    std::string message;
  };
  // The seed rows test the limits of an unsigned 64-bit number: 18446744073709551616 is one more
  // than the largest and must be refused, not wrapped to 0, just as -1 must not become the largest
  // and 7x must not be read as 7. Where a mission is named twice, the message gives the mission
  // and both words that led to it, as typed and in that order, even when one of them stands for a
  // whole battle or set.
  const Case cases[] = {
      {WriteCommand::set, {"B3M2", "xwing"}, "2: no craft is named 'xwing'" + crafts},
      {WriteCommand::set,
       {"B3M2", "tie"},
       "2: 'tie' could be 'TIE Fighter' 'TIE Interceptor' 'TIE Bomber' 'TIE Advanced' 'TIE "
       "Defender'" +
           crafts},
      {WriteCommand::set,
       {"B3M2", "a"},
       "2: 'a' could be 'TIE Advanced' 'Assault Gunboat'" + crafts},
      {WriteCommand::set,
       {"--campaign", "missile-boat"},
       "2: the Missile Boat is not flown in this folder's edition; its crafts are TIE Fighter, "
       "TIE Interceptor, TIE Bomber, TIE Advanced, Assault Gunboat, TIE Defender"},
      {WriteCommand::set,
       {"B3M2"},
       "2: 'set' needs a craft: TIE Fighter, TIE Interceptor, TIE Bomber, TIE Advanced, Assault "
       "Gunboat, TIE Defender, Missile Boat"},
      {WriteCommand::set,
       {"defender"},
       "2: 'set' needs a target; a target is a mission (B3M2, B3M2BM.TIE, HD1W), --battle N, "
       "--campaign, --set N or --chamber"},
      {WriteCommand::beam,
       {"B3M9"},
       "2: 'B3M9' names no mission; a target is a mission (B3M2, B3M2BM.TIE, HD1W), --battle N, "
       "--campaign, --set N or --chamber"},
      {WriteCommand::beam,
       {"--battle", "8"},
       "2: '--battle 8' is not in this folder: this folder's edition has battles 1 to 7 and "
       "Combat Chamber sets 1 to 6"},
      {WriteCommand::beam,
       {"B8M1"},
       "2: 'B8M1' is not in this folder: this folder's edition has battles 1 to 7 and Combat "
       "Chamber sets 1 to 6"},
      {WriteCommand::beam,
       {"--set", "0"},
       "2: '--set 0' is not in this folder: this folder's edition has battles 1 to 7 and Combat "
       "Chamber sets 1 to 6"},
      {WriteCommand::beam,
       {"--battle", "three"},
       "2: option '--battle' needs a battle number, not 'three'"},
      {WriteCommand::beam, {"--battle"}, "2: option '--battle' needs a number: '--battle N'"},
      {WriteCommand::beam, {"--campaign=yes"}, "2: option '--campaign' takes no value"},
      {WriteCommand::set,
       {"B3M2", "defender", "--beam", "--no-beam"},
       "2: options '--beam' and '--no-beam' cannot be used together"},
      {WriteCommand::randomize,
       {"B3M2", "--beams", "--no-beams"},
       "2: options '--beams' and '--no-beams' cannot be used together"},
      {WriteCommand::randomize,
       {"B3M2", "--seed"},
       "2: option '--seed' needs a number: '--seed N'"},
      {WriteCommand::randomize,
       {"B3M2", "--seed", "18446744073709551616"},
       "2: option '--seed' needs a whole number from 0 to 18446744073709551615, not "
       "'18446744073709551616'"},
      {WriteCommand::randomize,
       {"B3M2", "--seed=-1"},
       "2: option '--seed' needs a whole number from 0 to 18446744073709551615, not '-1'"},
      {WriteCommand::randomize,
       {"B3M2", "--seed", "7x"},
       "2: option '--seed' needs a whole number from 0 to 18446744073709551615, not '7x'"},
      {WriteCommand::beam,
       {"B3M2", "--seed", "7"},
       "2: option '--seed' goes only with 'randomize'"},
      {WriteCommand::randomize, {"B3M2", "--beam"}, "2: option '--beam' goes only with 'set'"},
      {WriteCommand::set,
       {"B3M2", "bomber", "--remove"},
       "2: option '--remove' goes only with 'beam'"},
      {WriteCommand::beam,
       {"B3M2", "--bream"},
       "2: unknown option '--bream' for 'beam'; it takes --battle N, --campaign, --set N, "
       "--chamber, --remove"},
      {WriteCommand::beam,
       {"B3M2", "b3m2bm.tie"},
       "2: B3M2 is named twice, by 'B3M2' and by 'b3m2bm.tie'; name each mission once"},
      {WriteCommand::beam,
       {"--battle", "3", "B3M2"},
       "2: B3M2 is named twice, by '--battle 3' and by 'B3M2'; name each mission once"},
      {WriteCommand::restore_defaults,
       {"--chamber", "--set", "1"},
       "2: HF1W is named twice, by '--chamber' and by '--set 1'; name each mission once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(planned(c.command, c.words), c.message);
  }
}

TEST(CommandPlan, WhatEachCommandGivesAFile) {
  // Expects neither step to refuse: std::get on a refusal throws, which fails the test. 99 is the
  // fresh seed, used by a randomize whose words give none.
  const auto plan_of = [](WriteCommand command, Words words) {
    return std::get<CommandPlan>(
        plan_command(std::get<CommandRequest>(parse(command, words)), Edition::sixty_files, 99));
  };
  // Two settings a file might already hold. The jamming beam is neither no beam nor the tractor
  // beam, so a beam that was kept can be told from one that was written.
  const ShipSetting bomber{tie_bomber, no_beam};
  const ShipSetting jamming{tie_advanced, jamming_beam};
  // plan_of returns a temporary, so the file is copied out of it; a reference to front() would
  // dangle after this statement.
  const PlannedFile set = plan_of(WriteCommand::set, {"B3M2", "defender"}).files.front();
  EXPECT_EQ(planned_setting(set, bomber), (ShipSetting{tie_defender, no_beam}));
  // `set` without a beam option changes the craft alone, so the jamming beam stays. With
  // --no-beam, the same start ends without one.
  EXPECT_EQ(planned_setting(set, jamming), (ShipSetting{tie_defender, jamming_beam}));
  const PlannedFile no_beam_set =
      plan_of(WriteCommand::set, {"B3M2", "defender", "--no-beam"}).files.front();
  EXPECT_EQ(planned_setting(no_beam_set, jamming), (ShipSetting{tie_defender, no_beam}));
  const PlannedFile beam = plan_of(WriteCommand::beam, {"B3M2"}).files.front();
  EXPECT_EQ(planned_setting(beam, bomber), (ShipSetting{tie_bomber, tractor_beam}));
  const PlannedFile removed = plan_of(WriteCommand::beam, {"B3M2", "--remove"}).files.front();
  EXPECT_EQ(planned_setting(removed, jamming), (ShipSetting{tie_advanced, no_beam}));
  const PlannedFile restored = plan_of(WriteCommand::restore_defaults, {"B7M4"}).files.front();
  // A restore takes nothing from the present setting: a bomber without a beam still becomes B7M4's
  // own craft and beam.
  EXPECT_EQ(planned_setting(restored, bomber), (ShipSetting{tie_defender, tractor_beam}));

  // A randomize draws in the order written, from the seed given or else the fresh one, which it
  // keeps to be told; never a beam on a TIE Fighter, none at all with --no-beams.
  const CommandPlan fresh = plan_of(WriteCommand::randomize, {"--campaign"});
  EXPECT_EQ(fresh.seed, 99u);
  EXPECT_FALSE(fresh.seed_given);
  // The same number as the fresh seed, so both plans must draw alike and differ only in
  // seed_given.
  const CommandPlan seeded = plan_of(WriteCommand::randomize, {"--campaign", "--seed", "99"});
  EXPECT_TRUE(seeded.seed_given);
  const CommandPlan bare = plan_of(WriteCommand::randomize, {"--campaign", "--no-beams"});
  bool some_beam = false;
  for (std::size_t i = 0; i < fresh.files.size(); ++i) {
    EXPECT_EQ(fresh.files[i].craft, seeded.files[i].craft);
    EXPECT_EQ(fresh.files[i].beam, seeded.files[i].beam);
    // Equal crafts show that --no-beams does not shift the draws. Were the beam's draw skipped,
    // the second mission's craft would come from the number meant for the first one's beam.
    EXPECT_EQ(fresh.files[i].craft, bare.files[i].craft);
    EXPECT_EQ(bare.files[i].beam, no_beam);
    if (fresh.files[i].craft == tie_fighter) {
      EXPECT_EQ(fresh.files[i].beam, no_beam);
    }
    // Without this, the loop would also pass if no mission ever got a beam.
    some_beam = some_beam || fresh.files[i].beam == tractor_beam;
  }
  EXPECT_TRUE(some_beam);
}

}  // namespace
}  // namespace hw::test
