// The words shell completion offers, taken from the program's own tables: the command words and
// options of the command line, the options of the commands that write, the crafts, the missions.
#pragma once

#include <string>
#include <vector>

namespace hw::completion {

struct Word {
  std::string text;  // "set", "--battle", "defender", "B3M2"
  std::string help;  // its first line of help, for shells that show one
};

struct CommandWords {
  std::string word;            // "set"
  std::string help;            // its first line of help
  std::vector<Word> options;   // every option it takes, global ones included
  bool takes_targets = false;  // missions and their options
  bool takes_craft = false;    // set
  bool takes_command = false;  // help
};

struct Words {
  std::vector<CommandWords> commands;
  std::vector<Word> options;          // before a command word: every option of the table
  std::vector<std::string> missions;  // B1M1 ... B13M8, HF1W ... HM4M
  std::vector<std::string> crafts;    // fighter ... missile-boat
  std::vector<std::string> battles;   // 1 ... 13
  std::vector<std::string> sets;      // 1 ... 7
  std::vector<std::string> valued;    // options whose value is the next word: -C, --battle ...
};

Words completion_words();

}  // namespace hw::completion
