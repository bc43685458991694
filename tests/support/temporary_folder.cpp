/*
 * Draws random names until one can be created as a new folder, and gives up after 100 taken names.
 */
#include "support/temporary_folder.hpp"

#include <random>
#include <stdexcept>
#include <string>

namespace hw::test {

std::filesystem::path make_temporary_folder(std::string_view prefix) {
  // Static, so each call continues the sequence instead of seeding the generator again.
  static std::mt19937 pick{std::random_device{}()};
  constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = std::string(prefix) + "-";
    for (int i = 0; i < 6; ++i) name += letters[letter(pick)];
    // create_directory makes it or finds it there already, never both: a name taken is skipped.
    if (std::filesystem::create_directory(base / name)) {
      std::filesystem::permissions(base / name, std::filesystem::perms::owner_all);
      return base / name;
    }
  }
  // Reached only when every name was taken; other failures of create_directory throw their own
  // filesystem_error.
  throw std::runtime_error("cannot make a temporary folder in " + base.string());
}

}  // namespace hw::test
