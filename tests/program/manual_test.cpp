// The manual and --help name the same ways to run the program as the command line's table.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program/command_line_help.hpp"
#include "program/command_line_table.hpp"

namespace hw::test {
namespace {

// Every option named in `text`: short ones and long ones.
std::set<std::string> options_in(const std::string& text) {
  static const std::regex option("--[a-z][a-z-]*|-[A-Za-z]\\b");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

// Each option of the table as the usage names it: an option that chooses what to do by its long
// name, any other by its short name where it has one.
std::set<std::string> options_of_the_table() {
  std::set<std::string> options;
  for (const CommandLineRow& row : command_line_table()) {
    if (row.short_name != '\0' && !std::holds_alternative<Chooses>(row.effect)) {
      options.insert(std::string{'-', row.short_name});
    } else if (!row.long_name.empty()) {
      options.insert("--" + std::string(row.long_name));
    }
  }
  return options;
}

// The section `name` of the manual as built, its roff "\-" made plain "-".
std::string manual_section(const std::string& name) {
  std::ifstream in(std::string(HANGARWRIGHT_BUILD_DIR) + "/man/hangarwright.1");
  std::stringstream whole;
  whole << in.rdbuf();
  std::string text = whole.str();
  for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
    text.erase(at, 1);
  }
  const std::size_t start = text.find(".SH " + name + "\n");
  if (start == std::string::npos) return {};
  const std::size_t end = text.find("\n.SH ", start + 1);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(Manual, SynopsisUsageAndHelpNameEveryOptionOfTheTable) {
  const std::set<std::string> table = options_of_the_table();
  EXPECT_EQ(options_in(manual_section("SYNOPSIS")), table);
  EXPECT_EQ(options_in(usage_text()), table);

  // The list of options in --help, each once, with its long name beside its short one (an
  // action's short name follows its help).
  std::multiset<std::string> listed;
  std::istringstream lines(help_text());
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("  -")) {
      std::string names = line.substr(0, 27);
      if (const std::size_t also = line.find(" (also "); also != std::string::npos) {
        names += line.substr(also);
      }
      for (const std::string& option : options_in(names)) listed.insert(option);
    }
  }
  for (const CommandLineRow& row : command_line_table()) {
    if (row.short_name != '\0') {
      EXPECT_EQ(listed.count(std::string{'-', row.short_name}), 1u) << row.short_name;
    }
    if (!row.long_name.empty()) {
      EXPECT_EQ(listed.count("--" + std::string(row.long_name)), 1u) << row.long_name;
    }
  }
}

TEST(Manual, NamesEveryCommandWord) {
  const std::string synopsis = manual_section("SYNOPSIS");
  EXPECT_NE(synopsis.find("COMMAND"), std::string::npos);
  const std::string options = manual_section("OPTIONS");
  for (const CommandLineRow& row : command_line_table()) {
    if (row.word.empty()) continue;
    // The roff source writes a dash of a name as "\-", which manual_section made plain.
    const std::regex bold("\\.BR? " + std::string(row.word) + "[ ,.\n]");
    EXPECT_TRUE(std::regex_search(options, bold)) << row.word;
  }
}

// Each system's help speaks of that system alone, and fits 80 columns.
TEST(Manual, EachSystemsHelpHasItsOwnLines) {
  struct Case {
    System system;
    std::string_view record;
    std::vector<std::string_view> absent;
  };
  const Case cases[] = {
      {System::posix, "$XDG_STATE_HOME/hangarwright/changes.tsv (default ~/.local/state)", {}},
      {System::windows,
       "%LOCALAPPDATA%\\hangarwright\\changes.tsv",
       {"Wine", "TERM", "~/", "XDG", ".local", "terminal"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const std::string help = help_text(c.system, c.record);
    EXPECT_NE(help.find(c.record), std::string::npos);
    for (std::string_view word : c.absent) EXPECT_EQ(help.find(word), std::string::npos) << word;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 80u) << line;
  }
}

TEST(Manual, HasTheSectionsAReaderLooksFor) {
  for (const char* section : {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "ENVIRONMENT",
                              "FILES", "CAVEATS", "REPORTING BUGS", "SEE ALSO"}) {
    EXPECT_NE(manual_section(section), "") << section;
  }
}

}  // namespace
}  // namespace hw::test
