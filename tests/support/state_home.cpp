// No test touches the developer's own change record or home: the whole test run, and every
// program it starts, keeps its record in a temporary folder and searches an empty home for the
// game's installs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/temporary_folder.hpp"

namespace hw::test {
namespace {

// Where the program looks for the folder of its record.
#ifdef _WIN32
constexpr const char* record_home = "LOCALAPPDATA";
void set_variable(const char* name, const std::string& value) {
  if (_putenv_s(name, value.c_str()) != 0)
    throw std::runtime_error("cannot set " + std::string(name));
}
#else
constexpr const char* record_home = "XDG_STATE_HOME";
void set_variable(const char* name, const std::string& value) {
  if (::setenv(name, value.c_str(), 1) != 0)
    throw std::runtime_error("cannot set " + std::string(name));
}
#endif

class StateHome : public ::testing::Environment {
 public:
  StateHome()
      : path_(make_temporary_folder("hangarwright-state")),
        home_(make_temporary_folder("hangarwright-empty-home")) {
    set_variable(record_home, path_.string());
#ifndef _WIN32
    set_variable("HOME", home_.string());
    set_variable("XDG_DATA_HOME", (home_ / ".local/share").string());
    ::unsetenv("WINEPREFIX");
#endif
  }
  ~StateHome() override {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::remove_all(home_, ignored);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path home_;
};

// Registered before main runs, so it is in place before any test and any fork.
[[maybe_unused]] ::testing::Environment* const state_home =
    ::testing::AddGlobalTestEnvironment(new StateHome);

}  // namespace
}  // namespace hw::test
