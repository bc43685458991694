// The platform's file system with a say before each step: a test makes chosen steps of chosen
// files fail with the system's own words for an errno value, or raise a signal there, and sees
// every step the program takes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "missions/file_system.hpp"

namespace hw::test {

enum class FileStep { open, examine, read, write, append, sync, close };

class FaultyFileSystem final : public FileSystem {
 public:
  // Called before each step on a file: a mission's as opened (so after its open has succeeded),
  // or the record's path. Returns 0 to let the step run, or an errno value to make it fail as
  // the system would. It may also raise a signal.
  std::function<int(FileStep step, std::string_view file)> before_step;

  // Makes every `step` of the file `name` fail with `error`, in place of `before_step`.
  void fail(FileStep step, std::string name, int error);

  // The steps a fault can be put into.
  Result<OpenFile, OpenRefusal> open_mission(std::string_view catalogue_name,
                                             OpenFor mode) override;
  Result<OpenFile> open_for_append(const std::string& path) override;
  Status close(OpenFile& file) override;
  Result<FileFacts> examine(const OpenFile& file) override {
    return unless_faulty(FileStep::examine, file, [&] { return real_.examine(file); });
  }
  Status read_at(const OpenFile& file, std::int64_t at, std::span<std::uint8_t> bytes) override {
    return unless_faulty(FileStep::read, file, [&] { return real_.read_at(file, at, bytes); });
  }
  Status write_at(const OpenFile& file, std::int64_t at,
                  std::span<const std::uint8_t> bytes) override {
    return unless_faulty(FileStep::write, file, [&] { return real_.write_at(file, at, bytes); });
  }
  Status append(const OpenFile& file, std::string_view bytes) override {
    return unless_faulty(FileStep::append, file, [&] { return real_.append(file, bytes); });
  }
  Status sync(const OpenFile& file) override {
    return unless_faulty(FileStep::sync, file,
                         [&] { return syncs ? real_.sync(file) : Status::done(); });
  }
  // False to take a sync as done without asking the disk: for tests of many steps, where the
  // disk's flushes would be nearly all of the time.
  bool syncs = true;

  // The steps that go straight to the system.
  std::vector<std::string> folder_names() override { return real_.folder_names(); }
  std::optional<std::string> why_not_writable(std::string_view name) override {
    return real_.why_not_writable(name);
  }
  Result<std::string> current_folder() override { return real_.current_folder(); }
  Status change_folder(std::string_view path) override { return real_.change_folder(path); }
  Status make_private_folder(const std::string& path) override {
    return real_.make_private_folder(path);
  }
  Result<std::string> read_whole_file(const std::string& path) override {
    return real_.read_whole_file(path);
  }
  Result<bool> lock(const OpenFile& file, bool wait) override { return real_.lock(file, wait); }
  Status unlock(const OpenFile& file) override { return real_.unlock(file); }
  Result<bool> names_file(const std::string& path, const OpenFile& file) override {
    return real_.names_file(path, file);
  }
  Status replace_file(const std::string& path, std::string_view contents) override {
    return real_.replace_file(path, contents);
  }

 private:
  // The refusal the test asks for before `step` of `file`, or none.
  std::optional<SystemError> fault_at(FileStep step, std::string_view file);
  // The step's refusal, or what the system's step gives.
  template <typename Step>
  auto unless_faulty(FileStep step, const OpenFile& file, Step&& system) -> decltype(system()) {
    if (std::optional<SystemError> fault = fault_at(step, file.name())) return *fault;
    return system();
  }

  PlatformFileSystem real_;
};

}  // namespace hw::test
