// Writes hangarwright's completion script for one shell to standard output:
// make_completions bash|zsh|fish. The build installs what it writes.
#include <cstdio>
#include <string_view>

#include "completion_scripts.hpp"

int main(int argc, char** argv) {
  const std::string_view shell = argc == 2 ? argv[1] : "";
  const hw::completion::Words words = hw::completion::completion_words();
  std::string script;
  if (shell == "bash") {
    script = hw::completion::bash_script(words);
  } else if (shell == "zsh") {
    script = hw::completion::zsh_script(words);
  } else if (shell == "fish") {
    script = hw::completion::fish_script(words);
  } else {
    std::fputs("usage: make_completions bash|zsh|fish\n", stderr);
    return 2;
  }
  return std::fputs(script.c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
}
