// `cmake --install` and the Debian package of an optimised build: what they carry, that the
// README's uninstall takes back exactly what was installed, that lintian has nothing to report,
// that the program is hardened, and that one tree gives the same bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "support/file_text.hpp"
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

fs::path source_dir() {
  std::istringstream cache(read_text(build_dir / "CMakeCache.txt"));
  constexpr std::string_view key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
  for (std::string line; std::getline(cache, line);) {
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  }
  return {};
}

TEST(Install, PutsTheProgramInBinTheManPageInShareManAndTheLicenceInShareDoc) {
  MissionFolder prefix(false);
  {
    BuildFolderLock lock;
    const ProgramResult r = run_program(
        HANGARWRIGHT_CMAKE, {"--install", build_dir.string(), "--prefix", prefix.path().string()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
  }
  const fs::path program = prefix.path() / "bin" / "hangarwright";
  const fs::path page = prefix.path() / "share" / "man" / "man1" / "hangarwright.1.gz";
  const fs::path doc = prefix.path() / "share" / "doc" / "hangarwright";
  ASSERT_EQ(::access(program.c_str(), X_OK), 0);
  ASSERT_TRUE(fs::is_regular_file(page));
  // Each shell's completion where that shell looks for a package's.
  for (const char* completion : {"share/bash-completion/completions/hangarwright",
                                 "share/zsh/vendor-completions/_hangarwright",
                                 "share/fish/vendor_completions.d/hangarwright.fish"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix.path() / completion)) << completion;
  }
  EXPECT_TRUE(fs::is_regular_file(doc / "changelog.gz"));

  // Debian's machine-readable form, naming the licence by its Debian name.
  const std::string copyright = read_text(doc / "copyright");
  EXPECT_EQ(copyright.rfind(
                "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
            0u)
      << copyright;
  EXPECT_NE(copyright.find("Copyright: 2026 The Hangarwright developers\nLicense: Expat\n"),
            std::string::npos)
      << copyright;

  // A new version needs its own changelog entry, on top.
  const std::string changelog = read_text(source_dir() / "packaging" / "changelog");
  EXPECT_EQ(changelog.rfind("hangarwright (" HANGARWRIGHT_VERSION ") ", 0), 0u)
      << changelog.substr(0, changelog.find('\n'));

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

// The README's line of `name` (the first that holds it), as it would run here: without sudo, in
// this build and with `prefix` for /usr/local, both quoted for the shell.
std::string readme_command(std::string_view name, const fs::path& prefix) {
  std::istringstream readme(read_text(source_dir() / "README.md"));
  std::string command;
  for (std::string line; std::getline(readme, line);) {
    if (line.find(name) != std::string::npos && line.rfind("    ", 0) == 0) {
      command = line.substr(4, line.find(" #") - 4);  // without its comment
      break;
    }
  }
  const auto replace_all = [&command](std::string_view from, const std::string& to) {
    for (std::size_t at = command.find(from); at != std::string::npos;
         at = command.find(from, at + to.size())) {
      command.replace(at, from.size(), to);
    }
  };
  replace_all("sudo ", "");
  replace_all("build/app", "'" + build_dir.string() + "'");
  replace_all("/usr/local", "'" + prefix.string() + "'");
  return command;
}

// Installed into a prefix as the README installs, with the program stripped, and uninstalled as
// it uninstalls: nothing of the program's is left, not even an empty folder of its own.
TEST(Install, TheReadmesUninstallRemovesExactlyWhatWasInstalled) {
  MissionFolder prefix(false);
  const std::string install = readme_command("cmake --install build/app", prefix.path());
  ASSERT_NE(install.find("--strip"), std::string::npos) << install;
  const std::string uninstall = readme_command("install_manifest.txt", prefix.path());
  ASSERT_NE(uninstall.find("rm -v"), std::string::npos) << uninstall;
  ASSERT_EQ(uninstall.find("/usr/local"), std::string::npos) << uninstall;
  {
    BuildFolderLock lock;
    const ProgramResult installed = run_program(
        "/bin/sh", {"-c", install + " --prefix '" + prefix.path().string() + "' >/dev/null"});
    ASSERT_EQ(installed.status, 0) << install << "\n" << installed.out << installed.err;
    // Nothing outside the prefix is ever removed.
    std::istringstream manifest(read_text(build_dir / "install_manifest.txt"));
    for (std::string file; std::getline(manifest, file);) {
      ASSERT_EQ(file.rfind(prefix.path().string() + "/", 0), 0u) << file;
    }
    const std::optional<std::string> readelf = find_program("readelf");
    if (readelf) {
      const ProgramResult sections = run_program(
          *readelf, {"--section-headers", (prefix.path() / "bin" / "hangarwright").string()});
      EXPECT_EQ(sections.out.find(".symtab"), std::string::npos) << "not stripped";
      EXPECT_EQ(sections.out.find(".comment"), std::string::npos);
    }
    const ProgramResult removed = run_program("/bin/sh", {"-c", uninstall});
    ASSERT_EQ(removed.status, 0) << uninstall << "\n" << removed.out << removed.err;
  }
  // What is left are the folders every prefix has, empty.
  const std::set<fs::path> shared = {"bin",
                                     "share",
                                     "share/man",
                                     "share/man/man1",
                                     "share/doc",
                                     "share/bash-completion",
                                     "share/bash-completion/completions",
                                     "share/zsh",
                                     "share/zsh/vendor-completions",
                                     "share/fish",
                                     "share/fish/vendor_completions.d"};
  for (const auto& entry : fs::recursive_directory_iterator(prefix.path())) {
    const fs::path left = fs::relative(entry.path(), prefix.path());
    EXPECT_TRUE(entry.is_directory() && shared.contains(left)) << left;
  }
}

// The package is built from an optimised build of its own, as the `package` preset makes it,
// kept in a folder of this build so that later runs only bring it up to date.
const fs::path release_dir = build_dir / "release-package";

struct Tools {
  std::string env, dpkg_deb, lintian, readelf;
};

// The tools the package tests need, or a reason to skip.
std::optional<Tools> package_tools(std::string& missing) {
  Tools tools;
  for (auto [name, path] :
       {std::pair{"env", &tools.env}, std::pair{"dpkg-deb", &tools.dpkg_deb},
        std::pair{"lintian", &tools.lintian}, std::pair{"readelf", &tools.readelf}}) {
    const std::optional<std::string> found = find_program(name);
    if (!found) {
      missing = std::string(name) + " is not installed";
      return std::nullopt;
    }
    *path = *found;
  }
  return tools;
}

// Brings the optimised build up to date and packs it into `out` with every time stamp at `epoch`
// (seconds since 1970); the path of the .deb made.
fs::path make_package(const Tools& tools, const fs::path& out, std::string_view epoch) {
  BuildFolderLock lock;
  if (!fs::exists(release_dir / "CMakeCache.txt")) {
    const ProgramResult configured = run_program(
        HANGARWRIGHT_CMAKE,
        {"--preset", "package", "-S", source_dir().string(), "-B", release_dir.string()});
    EXPECT_EQ(configured.status, 0) << configured.out << configured.err;
  }
  const ProgramResult built =
      run_program(HANGARWRIGHT_CMAKE, {"--build", release_dir.string(), "--parallel", "8"});
  EXPECT_EQ(built.status, 0) << built.out << built.err;
  const ProgramResult packed = run_program(
      tools.env, {"SOURCE_DATE_EPOCH=" + std::string(epoch), HANGARWRIGHT_CPACK, "--config",
                  (release_dir / "CPackConfig.cmake").string(), "-B", out.string()});
  EXPECT_EQ(packed.status, 0) << packed.out << packed.err;
  for (const auto& entry : fs::directory_iterator(out)) {
    if (entry.path().extension() == ".deb") return entry.path();
  }
  ADD_FAILURE() << "no .deb made";
  return {};
}

// Each test packs the release build with the package tools, or skips where they are missing.
class DebianPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    tools = package_tools(missing);
    if (!tools) GTEST_SKIP() << missing;
  }
  std::optional<Tools> tools;
};

TEST_F(DebianPackage, HoldsTheProgramItsManPageCopyrightAndChangelogUnderTheProjectsName) {
  MissionFolder out(false);
  const fs::path deb = make_package(*tools, out.path(), "1700000000");
  ASSERT_FALSE(deb.empty());

  // Every entry is root's and dated SOURCE_DATE_EPOCH, 2023-11-14 22:13:20 UTC.
  const ProgramResult contents =
      run_program(tools->env, {"TZ=UTC", tools->dpkg_deb, "--contents", deb.string()});
  for (std::string_view file :
       {" ./usr/bin/hangarwright\n", " ./usr/share/man/man1/hangarwright.1.gz\n",
        " ./usr/share/doc/hangarwright/copyright\n", " ./usr/share/doc/hangarwright/changelog.gz\n",
        " ./usr/share/bash-completion/completions/hangarwright\n",
        " ./usr/share/zsh/vendor-completions/_hangarwright\n",
        " ./usr/share/fish/vendor_completions.d/hangarwright.fish\n"}) {
    EXPECT_NE(contents.out.find(file), std::string::npos) << file << contents.out;
  }
  std::istringstream entries(contents.out);
  for (std::string entry; std::getline(entries, entry);) {
    EXPECT_NE(entry.find(" root/root "), std::string::npos) << entry;
    EXPECT_NE(entry.find(" 2023-11-14 22:13 ./"), std::string::npos) << entry;
  }

  // No address: nobody reads mail for it.
  const ProgramResult fields = run_program(
      tools->dpkg_deb, {"--field", deb.string(), "Package", "Version", "Section", "Maintainer"});
  EXPECT_EQ(fields.out, "Package: hangarwright\nVersion: " HANGARWRIGHT_VERSION
                        "\nSection: utils\nMaintainer: Hangarwright developers\n");
  const ProgramResult description =
      run_program(tools->dpkg_deb, {"--field", deb.string(), "Description"});
  for (std::string_view edition : {"1994", "1995 CD", "1998 Windows"}) {
    EXPECT_NE(description.out.find(edition), std::string::npos) << description.out;
  }
  const ProgramResult depends = run_program(tools->dpkg_deb, {"--field", deb.string(), "Depends"});
  EXPECT_NE(depends.out.find("libc6"), std::string::npos) << depends.out;
}

// lintian shows its hardening findings as information only, so they are looked for by name; the
// stack protector, which lintian does not check, by the program's use of its failure handler.
TEST_F(DebianPackage, LintianFindsNoErrorNoWarningAndNoMissingHardening) {
  MissionFolder out(false);
  const fs::path deb = make_package(*tools, out.path(), "1700000000");
  ASSERT_FALSE(deb.empty());

  const ProgramResult lint = run_program(
      tools->lintian, {"--pedantic", "--display-info", "--fail-on", "error,warning", deb.string()});
  EXPECT_EQ(lint.status, 0) << lint.out << lint.err;
  std::istringstream tags(lint.out);
  for (std::string tag; std::getline(tags, tag);) {
    EXPECT_FALSE(tag.rfind("E: ", 0) == 0 || tag.rfind("W: ", 0) == 0) << tag;
    EXPECT_EQ(tag.find("hardening-"), std::string::npos) << tag;
  }

  const ProgramResult symbols = run_program(
      tools->readelf, {"--dyn-syms", "--wide", (release_dir / "hangarwright").string()});
  EXPECT_NE(symbols.out.find(" __stack_chk_fail@"), std::string::npos) << symbols.out;
}

// Build outputs carry the time they were made; none of it may reach the package.
TEST_F(DebianPackage, SameTreeAndEpochGiveTheSameBytes) {
  MissionFolder first(false);
  MissionFolder second(false);
  const fs::path one = make_package(*tools, first.path(), "1700000000");
  for (const fs::path& built :
       {release_dir / "hangarwright", release_dir / "man" / "hangarwright.1.gz"}) {
    fs::last_write_time(built, fs::file_time_type::clock::now());
  }
  const fs::path other = make_package(*tools, second.path(), "1700000000");
  ASSERT_FALSE(one.empty() || other.empty());
  EXPECT_EQ(read_text(one), read_text(other));
}

}  // namespace
}  // namespace hw::test
