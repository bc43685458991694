// `cmake --install` and the Debian package carry the program and its man page.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "support/mission_folder.hpp"
#include "support/run_program.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

const fs::path build_dir = HANGARWRIGHT_BUILD_DIR;

std::optional<std::string> find_program(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / name;
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

// Installing and packaging both write into the build folder; tests run in parallel.
class BuildFolderLock {
 public:
  BuildFolderLock()
      : fd_(::open((build_dir / "install-test.lock").c_str(), O_RDWR | O_CREAT, 0644)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~BuildFolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  BuildFolderLock(const BuildFolderLock&) = delete;
  BuildFolderLock& operator=(const BuildFolderLock&) = delete;

 private:
  int fd_;
};

TEST(Install, PutsTheProgramInBinAndTheManPageInShareMan) {
  MissionFolder prefix(false);
  {
    BuildFolderLock lock;
    const ProgramResult r = run_program(
        HANGARWRIGHT_CMAKE, {"--install", build_dir.string(), "--prefix", prefix.path().string()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
  }
  const fs::path program = prefix.path() / "bin" / "hangarwright";
  const fs::path page = prefix.path() / "share" / "man" / "man1" / "hangarwright.1";
  ASSERT_EQ(::access(program.c_str(), X_OK), 0);
  ASSERT_TRUE(fs::is_regular_file(page));

  const ProgramResult version = run_program(program.string(), {"--version"});
  EXPECT_TRUE(version.out.starts_with("hangarwright " HANGARWRIGHT_VERSION "\n")) << version.out;

  const std::optional<std::string> man = find_program("man");
  if (!man) GTEST_SKIP() << "man is not installed; the page was not rendered";
  const ProgramResult shown = run_program(*man, {"--warnings", "-E", "UTF-8", "-l", page.string()});
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.err, "") << "the page has mistakes in its macros";
  for (std::string_view text :
       {"HANGARWRIGHT(1)", "hangarwright " HANGARWRIGHT_VERSION, "SYNOPSIS", "--directory=DIR",
        "--list", "--help", "--version", "EXIT STATUS", "FILES", "Back up the mission folder"}) {
    EXPECT_NE(shown.out.find(text), std::string::npos) << text;
  }
}

TEST(Install, DebianPackageHoldsTheProgramAndTheManPage) {
  const std::optional<std::string> dpkg_deb = find_program("dpkg-deb");
  if (!dpkg_deb) GTEST_SKIP() << "dpkg-deb is not installed";
  MissionFolder out(false);
  {
    BuildFolderLock lock;
    const ProgramResult r = run_program(
        HANGARWRIGHT_CPACK,
        {"--config", (build_dir / "CPackConfig.cmake").string(), "-B", out.path().string()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
  }
  std::optional<fs::path> deb;
  for (const auto& entry : fs::directory_iterator(out.path())) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  ASSERT_TRUE(deb) << "no .deb made";

  const ProgramResult contents = run_program(*dpkg_deb, {"--contents", deb->string()});
  EXPECT_NE(contents.out.find(" ./usr/bin/hangarwright\n"), std::string::npos) << contents.out;
  EXPECT_NE(contents.out.find(" ./usr/share/man/man1/hangarwright.1\n"), std::string::npos);

  const ProgramResult fields =
      run_program(*dpkg_deb, {"--field", deb->string(), "Package", "Version", "Section"});
  EXPECT_EQ(fields.out,
            "Package: hangarwright\nVersion: " HANGARWRIGHT_VERSION "\nSection: games\n");
  const ProgramResult depends = run_program(*dpkg_deb, {"--field", deb->string(), "Depends"});
  EXPECT_NE(depends.out.find("libc6"), std::string::npos) << depends.out;
}

}  // namespace
}  // namespace hw::test
