// A file's bytes as they are, for comparing a record or a mission file in a test.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hw::test {

// Empty when the file cannot be read.
inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace hw::test
