// Writes the game's 60 mission files, as samples, into the folder given.
#include <cstdio>
#include <exception>

#include "sample_missions.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_missions FOLDER\n");
    return 2;
  }
  try {
    hw::sample::write_sample_missions(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_sample_missions: %s\n", error.what());
    return 1;
  }
  return 0;
}
