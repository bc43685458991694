// Shell completion scripts for bash, zsh and fish, made from the completion words.
#pragma once

#include <string>

#include "completion_words.hpp"

namespace hw::completion {

std::string bash_script(const Words& words);
std::string zsh_script(const Words& words);
std::string fish_script(const Words& words);

}  // namespace hw::completion
