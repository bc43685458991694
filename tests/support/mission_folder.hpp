// A temporary folder of generated mission files that is the current directory while it lives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "missions/catalogue.hpp"

namespace hw::test {

using Bytes = std::vector<std::uint8_t>;

class MissionFolder {
 public:
  // With `samples`, the generated mission files of `edition` are written into it.
  explicit MissionFolder(bool samples = true, Edition edition = Edition::sixty_files);
  ~MissionFolder();
  MissionFolder(const MissionFolder&) = delete;
  MissionFolder& operator=(const MissionFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  Bytes read(const std::string& name) const;
  void write(const std::string& name, const Bytes& bytes) const;
  // Every file in the folder with its bytes.
  std::map<std::string, Bytes> snapshot() const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// A file whose every byte differs from its neighbours, so any stray write shows; it starts with
// the game's mark FF FF.
Bytes patterned_bytes(std::size_t size);

}  // namespace hw::test
