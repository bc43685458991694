// Letter case as the game's own system sees it in file names: ASCII letters only, so a name in
// any other script is compared byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace hw::text {

char ascii_lower(char c);
std::string ascii_lowered(std::string_view name);
bool same_ignoring_case(std::string_view a, std::string_view b);

}  // namespace hw::text
