// The bash completion the build makes, run in bash: registered for the program, and offering
// the commands, the options of each, crafts and missions (in either case) where they go.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/run_program.hpp"

namespace hw::test {
namespace {

const std::string completion_dir = std::string(HANGARWRIGHT_BUILD_DIR) + "/completion";

// What bash offers for the command line `words`, the last of them the word being completed.
std::string offered(const std::string& words) {
  const std::string script = "source " + completion_dir +
                             "/bash/hangarwright || exit 9\n"
                             "COMP_WORDS=(" +
                             words +
                             ")\n"
                             "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                             "_hangarwright\n"
                             "echo \"${COMPREPLY[*]}\"\n";
  const ProgramResult r = run_program("/bin/bash", {"--norc", "-c", script});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return r.out;
}

TEST(Completion, BashOffersWhatEachPlaceTakes) {
  const ProgramResult registered = run_program(
      "/bin/bash", {"--norc", "-c",
                    "source " + completion_dir + "/bash/hangarwright && complete -p hangarwright"});
  EXPECT_EQ(registered.out, "complete -F _hangarwright hangarwright\n");

  struct Case {
    std::string words;
    std::string offered;
  };
  const Case cases[] = {
      {"hangarwright r", "redo restore-defaults randomize"},
      {"hangarwright --li", "--list"},
      {"hangarwright set --campaign def", "defender"},
      {"hangarwright set --campaign missile", "missile-boat"},
      {"hangarwright set B3M", "B3M1 B3M2 B3M3 B3M4 B3M5 B3M6"},
      {"hangarwright -C . beam hd", "HD1W HD2W HD3M HD4M"},
      {"hangarwright set --battle 1", "1 10 11 12 13"},
      {"hangarwright randomize --set ''", "1 2 3 4 5 6 7"},
      {"hangarwright randomize --campaign --se", "--set --seed"},
      {"hangarwright randomize --seed ''", ""},
      {"hangarwright beam --campaign --re", "--remove"},
      {"hangarwright list --", "--directory --json"},
      {"hangarwright help ra", "randomize"},
      // A craft goes only with set.
      {"hangarwright beam def", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(offered(c.words), c.offered + "\n");
  }
}

TEST(Completion, ZshAndFishNameTheSameWords) {
  for (const std::string file : {"/zsh/_hangarwright", "/fish/hangarwright.fish"}) {
    std::ifstream in(completion_dir + file);
    const std::string script{std::istreambuf_iterator<char>(in), {}};
    for (const std::string word : {"randomize", "missile-boat", "B13M8", "HM4M", "no-beams"}) {
      EXPECT_NE(script.find(word), std::string::npos) << file << ": " << word;
    }
  }
}

}  // namespace
}  // namespace hw::test
