/*
 * Checks how two random numbers become a craft and a beam, and what is said about it. Scripted
 * numbers go in through the session's generator first, to pin the exact edges between crafts and
 * the rule for TIE Fighters. The reported line is then compared byte for byte on the scripted
 * terminal. Last, a seeded generator runs the same function many times, to show that the results
 * are spread evenly.
 */
#include "randomizing/random_ship.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

// The nearest doubles under each edge. With them a row can show that an edge belongs to the upper
// side: 1/6 itself is already the second craft, while the double just under it is still the first.
const double below_sixth = std::nextafter(1.0 / 6.0, 0.0);
const double below_half = std::nextafter(0.5, 0.0);
const double below_one = std::nextafter(1.0, 0.0);

// The first answer allows beams on TIE Fighters; the second asks for the report, and false keeps
// the terminal silent.
constexpr RandomizeAnswers no_fighter_beam{false, false};
constexpr RandomizeAnswers fighter_beam{true, false};

TEST(RandomShipSetting, MapsTwoDrawsShipFirstAndAppliesTheFighterRule) {
  struct Case {
    const char* label;
    double ship_r;
    double beam_r;
    RandomizeAnswers answers;
    ShipSetting expected;
  };
  // Each craft owns one sixth of the range from 0 to 1: 0.4 times 6 is 2.4, so two crafts are
  // passed and the third, the TIE Bomber, is taken. A beam needs a second number of at least 1/2.
  const Case cases[] = {
      {"r 0 is the first craft, no beam", 0.0, 0.0, fighter_beam, {tie_fighter, 0}},
      {"just below 1/6 is still the first craft", below_sixth, 0.9, fighter_beam, {tie_fighter, 1}},
      {"1/6 is the second craft", 1.0 / 6.0, 0.0, fighter_beam, {tie_interceptor, 0}},
      {"third craft", 0.4, 0.5, no_fighter_beam, {tie_bomber, 1}},
      {"fourth craft", 0.6, below_half, no_fighter_beam, {tie_advanced, 0}},
      {"fifth craft", 0.8, 0.7, no_fighter_beam, {assault_gunboat, 1}},
      {"5/6 is the defender", 5.0 / 6.0, below_one, no_fighter_beam, {tie_defender, 1}},
      {"just below 1 is the defender", below_one, 0.0, no_fighter_beam, {tie_defender, 0}},
      {"beam just below 1/2 is none", 0.4, below_half, fighter_beam, {tie_bomber, 0}},
      {"beam 1/2 is a beam", 0.4, 0.5, fighter_beam, {tie_bomber, 1}},
      {"fighter keeps a drawn beam when allowed", 0.0, below_one, fighter_beam, {tie_fighter, 1}},
      {"fighter loses a drawn beam when not allowed",
       0.0,
       below_one,
       no_fighter_beam,
       {tie_fighter, 0}},
      {"fighter without a drawn beam stays without",
       below_sixth,
       0.2,
       no_fighter_beam,
       {tie_fighter, 0}},
      {"the rule touches no other craft", 0.2, 0.6, no_fighter_beam, {tie_interceptor, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Harness h;
    // A third value that must stay: exactly two draws per call.
    h.random.add({c.ship_r, c.beam_r, 0.99});
    EXPECT_EQ(random_ship_setting(h.session, c.answers, 1, 1), c.expected);
    EXPECT_EQ(h.random.left(), 1U);
    EXPECT_TRUE(h.terminal.output.empty());
  }
}

TEST(RandomShipSetting, ReportsInTheCurrentColourWithBlanksAroundTheNumbers) {
  struct Case {
    double ship_r;
    double beam_r;
    int number;
    int mission;
    const char* line;
  };
  // The report tells the setting after the fighter rule: in the second row 0.9 draws a beam, but
  // the line says there is none.
  const Case cases[] = {
      {0.4, 0.5, 3, 2, "New ship for battle 3 , mission 2 is a TIE Bomber with a tractor beam."},
      {0.0, 0.9, 1, 1, "New ship for battle 1 , mission 1 is a TIE Fighter with no tractor beam."},
      {0.2, 0.0, 7, 5,
       "New ship for battle 7 , mission 5 is a TIE Interceptor with no tractor beam."},
      {0.6, 0.9, 6, 4, "New ship for battle 6 , mission 4 is a TIE Advanced with a tractor beam."},
      {0.7, 0.9, 2, 3,
       "New ship for battle 2 , mission 3 is a Assault Gunboat with a tractor beam."},
      {0.9, 0.1, 4, 6, "New ship for battle 4 , mission 6 is a TIE Defender with no tractor beam."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Harness h;
    h.console.set_colour(colour::white);  // not the usual yellow, to show no colour is set
    // Measured after the colour is set, so the comparison covers only what the report writes and
    // would catch a colour sequence in it.
    const std::size_t before = h.terminal.output.size();
    h.random.add({c.ship_r, c.beam_r});
    random_ship_setting(h.session, {false, true}, c.number, c.mission);
    EXPECT_EQ(h.terminal.output.substr(before), std::string(c.line) + "\r\n");
    EXPECT_EQ(h.terminal.screen.row_text(1), c.line);
    EXPECT_EQ(h.terminal.screen.row_fg(1), 15);
    EXPECT_EQ(h.terminal.screen.cursor_row(), 2);
  }
}

// A seeded generator, so the counts are the same on every run.
struct SeededSession {
  explicit SeededSession(std::uint64_t seed) : random(seed) {}
  ScriptedTerminal terminal;
  Console console{terminal};
  SeededRandom random;
  ChangeRecord record;
  PlatformFileSystem files;
  // Members are built in the order declared, so the session must stay below the four it is built
  // from, and the terminal above the console.
  Session session{console, random, record, files};
};

TEST(RandomShipSetting, OverManyDrawsEveryCraftAndBeamComeEvenly) {
  constexpr int calls = 120000;
  const std::array<CraftCode, 6> crafts{tie_fighter,  tie_interceptor, tie_bomber,
                                        tie_advanced, assault_gunboat, tie_defender};
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "beams allowed on TIE Fighters" : "no beams on TIE Fighters");
    // Seeded anew for each pass, so both see the same numbers and only the fighter rule differs.
    SeededSession s(20240611);
    std::map<std::pair<int, int>, int> pairs;
    for (int i = 0; i < calls; ++i) {
      const ShipSetting got = random_ship_setting(s.session, {allowed, false}, 1, 1);
      ++pairs[{got.craft, got.beam}];
    }
    // Six crafts with and without a beam make 12 pairs; the rule removes one, the TIE Fighter with
    // a beam.
    EXPECT_EQ(pairs.size(), allowed ? 12U : 11U);  // nothing outside the six crafts and two beams
    auto count = [&pairs](CraftCode craft, BeamFlag beam) {
      const auto found = pairs.find({craft, beam});
      return found == pairs.end() ? 0 : found->second;
    };
    for (const CraftCode craft : crafts) {
      SCOPED_TRACE(static_cast<int>(craft));
      const int with_beam = count(craft, 1);
      const int without = count(craft, 0);
      // 120000 calls give about 20000 for each craft, within 600, and about 10000 for each pair,
      // within 400. Where the rule applies, the fighters that lost a beam count as fighters
      // without one, so their total still fits.
      EXPECT_NEAR(with_beam + without, calls / 6, calls / 6 * 0.03);
      if (craft == tie_fighter && !allowed) {
        EXPECT_EQ(with_beam, 0);
      } else {
        EXPECT_NEAR(with_beam, calls / 12, calls / 12 * 0.04);
        EXPECT_NEAR(without, calls / 12, calls / 12 * 0.04);
      }
    }
    EXPECT_TRUE(s.terminal.output.empty());
  }
}

}  // namespace
}  // namespace hw::test
