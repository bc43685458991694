// The list of GOG games a launcher of Linux installed (gog_store/installed.json): a JSON object
// whose "installed" array holds an object for each game, with its "install_path". A small reader
// of JSON that keeps only those paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hw::installs {

// The "install_path" of each object of the top object's "installed" array, in their order; those
// read before a fault in the text when it is not well-formed JSON (or nests deeper than any
// real list).
std::vector<std::string> heroic_install_paths(std::string_view json);

}  // namespace hw::installs
