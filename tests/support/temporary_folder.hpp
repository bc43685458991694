// A new, empty folder of the test's own under the system's temporary folder, on every system.
#pragma once

#include <filesystem>
#include <string_view>

namespace hw::test {

// "PREFIX-" and six random letters; only the user may enter it.
std::filesystem::path make_temporary_folder(std::string_view prefix);

}  // namespace hw::test
