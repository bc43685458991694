#include "support/mission_folder.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "sample_missions.hpp"
#include "support/temporary_folder.hpp"

namespace hw::test {

MissionFolder::MissionFolder(bool samples, Edition edition)
    : previous_(std::filesystem::current_path()) {
  path_ = make_temporary_folder("hangarwright-test");
  if (samples) (void)sample::write_sample_missions(path_, edition);
  std::filesystem::current_path(path_);
}

MissionFolder::~MissionFolder() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  // Tests may leave files without write permission behind; give it back before removing.
  for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

Bytes MissionFolder::read(const std::string& name) const {
  // One read of the whole file: a byte-wise iterator is slow in a build without optimisation.
  std::ifstream in(path_ / name, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + name);
  Bytes bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) throw std::runtime_error("cannot read " + name);
  return bytes;
}

void MissionFolder::write(const std::string& name, const Bytes& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

std::map<std::string, Bytes> MissionFolder::snapshot() const {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    if (entry.is_regular_file()) {
      const std::string name = entry.path().filename().string();
      files[name] = read(name);
    }
  }
  return files;
}

Bytes patterned_bytes(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 37 + 11) % 251);
  // The game's mark, so the file may be written, and as many flight groups as the file holds;
  // the player-craft bytes of the three craft positions are non-zero in the pattern.
  for (std::size_t i = 0; i < std::min<std::size_t>(size, 2); ++i) bytes[i] = 0xFF;
  if (size >= 4) {
    const std::size_t groups = size > 0x1CA ? std::min<std::size_t>((size - 0x1CA) / 0x124, 48) : 0;
    bytes[2] = static_cast<std::uint8_t>(groups);
    bytes[3] = 0;
  }
  return bytes;
}

}  // namespace hw::test
