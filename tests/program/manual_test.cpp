// The manual and --help name the same ways to run the program.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "program/command_line.hpp"

namespace hw::test {
namespace {

// Every option named in `text`: -C and the long options.
std::set<std::string> options_in(const std::string& text) {
  static const std::regex option("--[a-z][a-z-]*|-C\\b");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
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

TEST(Manual, SynopsisAndUsageNameTheSameOptionsAndHelpListsThemAll) {
  const std::string help = help_text();
  const std::string usage = help.substr(0, help.find("\n\n"));
  const std::set<std::string> in_usage = options_in(usage);
  EXPECT_EQ(options_in(manual_section("SYNOPSIS")), in_usage);

  // The list of options below the usage, each once, -C standing for --directory.
  std::set<std::string> listed;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("  -")) {
      for (const std::string& option : options_in(line.substr(0, 27))) listed.insert(option);
    }
  }
  listed.erase("--directory");
  EXPECT_EQ(listed, in_usage);
}

TEST(Manual, HasTheSectionsAReaderLooksFor) {
  for (const char* section : {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "ENVIRONMENT",
                              "FILES", "CAVEATS", "REPORTING BUGS", "SEE ALSO"}) {
    EXPECT_NE(manual_section(section), "") << section;
  }
}

}  // namespace
}  // namespace hw::test
