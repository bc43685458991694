// No test touches the developer's own change record: the whole test run, and every program it
// starts, keeps its record in a temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace hw::test {
namespace {

class StateHome : public ::testing::Environment {
 public:
  StateHome() {
    std::string pattern = std::filesystem::temp_directory_path() / "hangarwright-state-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    ::setenv("XDG_STATE_HOME", path_.c_str(), 1);
  }
  ~StateHome() override {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
};

// Registered before main runs, so it is in place before any test and any fork.
[[maybe_unused]] ::testing::Environment* const state_home =
    ::testing::AddGlobalTestEnvironment(new StateHome);

}  // namespace
}  // namespace hw::test
