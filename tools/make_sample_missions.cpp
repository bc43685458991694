// Writes sample mission files of either edition of the game into the folder given.
#include <cstdio>
#include <exception>
#include <string_view>

#include "sample_missions.hpp"

namespace {

constexpr char usage[] =
    "usage: make_sample_missions [--thirteen-battles] [--force] FOLDER\n"
    "Writes sample mission files, each holding the craft and beam the game ships with, into\n"
    "FOLDER (made if need be): the 1994 edition's 60 files, or with --thirteen-battles the 105\n"
    "files of a 13-battle edition (battles 1 to 13, Combat Chamber sets 1 to 7 and TRAIN.TIE).\n"
    "A folder that already holds one of them is left alone unless --force is given.\n";

// Overwriting is refused by default here, whereas write_sample_missions called without that
// argument allows it. The folder points into argv and stays null until a folder word is met.
struct Options {
  const char* folder = nullptr;
  hw::Edition edition = hw::Edition::sixty_files;
  hw::sample::Overwrite overwrite = hw::sample::Overwrite::refuse;
  bool help = false;
};

// False when the words are not a command this tool takes.
bool parse(int argc, char** argv, Options& options) {
  // After a bare -- each word is taken as a folder name, so -- --force names a folder called
  // --force.
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (!options_end && word == "--") {
      options_end = true;
    } else if (!options_end && word == "--help") {
      options.help = true;
    } else if (!options_end && word == "--thirteen-battles") {
      options.edition = hw::Edition::thirteen_battles;
    } else if (!options_end && word == "--force") {
      options.overwrite = hw::sample::Overwrite::allow;
    } else if ((!options_end && word.starts_with("-") && word.size() > 1) ||
               options.folder != nullptr) {
      // Reached by an unknown option or a second folder. A lone - is only one character long, so
      // it passes as a folder.
      return false;
    } else {
      options.folder = argv[i];
    }
  }
  return options.help || options.folder != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    // Status 2 means a bad command line; status 1 below means the writing threw.
    std::fputs(usage, stderr);
    return 2;
  }
  // This has to come before the write: parse accepts --help without a folder, which leaves
  // options.folder null.
  if (options.help) {
    std::fputs(usage, stdout);
    return 0;
  }
  try {
    (void)hw::sample::write_sample_missions(options.folder, options.edition, options.overwrite);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_sample_missions: %s\n", error.what());
    return 1;
  }
  return 0;
}
