/*
 * Plays each case twice and takes the run without the ignored keys as the expected result for the
 * run with them, so a case needs no screen text or file contents of its own. Both runs start from
 * the same current values, each in a new mission folder and harness.
 */
#include "support/ignored_keys.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "missions/catalogue.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

struct Outcome {
  std::optional<ScreenId> next;
  std::string output;
  CurrentValues current;
  std::map<std::string, Bytes> files;
};

// The folder is made before the harness and outlives it, so it stays the current directory for as
// long as the harness exists.
Outcome run_keys(const IgnoredCase& c, bool with_ignored) {
  MissionFolder folder;
  Harness h;
  CurrentValues& current = h.session.current;
  current.battle = c.battle;
  current.mission = c.mission;
  // As the Edit Battle menu leaves it for a campaign mission screen.
  if (auto name = campaign_file_name(c.battle, c.mission)) current.file_name = std::string(*name);
  for (const Key& key : c.before) h.terminal.type({key});
  if (with_ignored) {
    for (const Key& key : c.ignored) h.terminal.type({key});
  }
  Outcome outcome;
  outcome.next = h.show_until_waiting(c.screen);
  outcome.output = h.terminal.output;
  outcome.current = current;
  outcome.files = folder.snapshot();
  return outcome;
}

}  // namespace

void expect_keys_ignored(const std::vector<IgnoredCase>& cases) {
  for (const IgnoredCase& c : cases) {
    SCOPED_TRACE(c.label);
    const Outcome plain = run_keys(c, false);
    const Outcome tried = run_keys(c, true);
    // Checked against nullopt rather than plain.next, which would also match if both runs left the
    // screen.
    EXPECT_EQ(tried.next, std::nullopt);
    EXPECT_EQ(tried.output, plain.output);
    EXPECT_EQ(tried.current.battle, plain.current.battle);
    EXPECT_EQ(tried.current.mission, plain.current.mission);
    EXPECT_EQ(tried.current.file_name, plain.current.file_name);
    EXPECT_EQ(tried.current.new_craft, plain.current.new_craft);
    EXPECT_EQ(tried.current.new_beam, plain.current.new_beam);
    EXPECT_EQ(tried.files, plain.files);
  }
}

}  // namespace hw::test
