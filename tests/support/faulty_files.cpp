/*
 * Puts a test's chosen errno in place of a file step's own result. Steps ask fault_at, which calls
 * before_step and turns a nonzero answer into the SystemError the caller gets. Both opens run the
 * real step before asking; the steps that go through unless_faulty ask first and skip the real one
 * on a fault.
 */
#include "support/faulty_files.hpp"

#include <cerrno>
#include <system_error>

namespace hw::test {

void FaultyFileSystem::fail(FileStep step, std::string name, int error) {
  before_step = [step, name = std::move(name), error](FileStep now, std::string_view file) {
    return now == step && file == name ? error : 0;
  };
}

std::optional<SystemError> FaultyFileSystem::fault_at(FileStep step, std::string_view file) {
  const int error = before_step ? before_step(step, file) : 0;
  if (error == 0) return std::nullopt;
  return SystemError{std::generic_category().message(error), error == ENOENT};
}

Result<OpenFile, OpenRefusal> FaultyFileSystem::open_mission(std::string_view catalogue_name,
                                                             OpenFor mode) {
  // The hook is told the opened file's name, so a refusal by the system is returned without asking
  // it.
  Result<OpenFile, OpenRefusal> opened = real_.open_mission(catalogue_name, mode);
  if (!opened.ok()) return opened;
  OpenFile& file = opened.value();
  if (std::optional<SystemError> fault = fault_at(FileStep::open, file.name())) {
    return OpenRefusal{file.name(), *fault};  // the file closes as it goes
  }
  return opened;
}

// The file is closed whatever the test asks; the fault is what the close reports.
Status FaultyFileSystem::close(OpenFile& file) {
  // A planned fault also hides an error of the real close.
  const std::optional<SystemError> fault = fault_at(FileStep::close, file.name());
  Status closed = real_.close(file);
  if (fault) return *fault;
  return closed;
}

Result<OpenFile> FaultyFileSystem::open_for_append(const std::string& path) {
  Result<OpenFile> opened = real_.open_for_append(path);
  if (!opened.ok()) return opened;
  if (std::optional<SystemError> fault = fault_at(FileStep::open, path)) return *fault;
  return opened;
}

}  // namespace hw::test
