// The built program run with options, its standard input and output not terminals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "support/mission_folder.hpp"
#include "support/run_program.hpp"
#include "support/text_lines.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

std::size_t count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Options, HelpShowsUsageOneLinePerOptionAndWhereToRun) {
  const ProgramResult r = run_hangarwright({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Usage: hangarwright [-C DIR] [--no-record]");
  for (std::string_view option :
       {"  -C DIR, --directory=DIR  ", "  --list  ", "  --undo  ", "  --redo  ", "  --history  ",
        "  --restore-defaults  ", "  --dry-run  ", "  --no-record  ", "  --find  ", "  --help  ",
        "  --version  "}) {
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.starts_with(option); }),
              1)
        << option;
  }
  EXPECT_NE(r.out.find("Run it in the game's mission folder"), std::string::npos);
  for (const std::string& line : lines) EXPECT_LT(line.size(), 80u) << line;
}

TEST(Options, VersionIsNameVersionCopyrightAndLicence) {
  const ProgramResult r = run_hangarwright({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "hangarwright " HANGARWRIGHT_VERSION
                   "\n"
                   "Copyright (C) 2026 The Hangarwright developers\n"
                   "License MIT: <https://opensource.org/licenses/MIT>\n"
                   "This is free software: you are free to change and redistribute it.\n"
                   "There is NO WARRANTY, to the extent permitted by law.\n");
  EXPECT_EQ(r.err, "");
}

TEST(Options, UsageErrorsGoToStandardErrorWithStatus2) {
  struct Case {
    std::vector<std::string> arguments;
    std::string first_line;
  };
  const Case cases[] = {
      {{"--lsit"}, "hangarwright: unknown option '--lsit'"},
      {{"MISSION"}, "hangarwright: unexpected argument 'MISSION'"},
      {{"--list", "B1M1FM.TIE"}, "hangarwright: unexpected argument 'B1M1FM.TIE'"},
      {{"-C"}, "hangarwright: option '-C' needs a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_line);
    const ProgramResult r = run_hangarwright(c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The message and where to look, not the whole usage.
    EXPECT_EQ(r.err, c.first_line + "\nTry 'hangarwright --help' for more.\n");
  }
}

TEST(Options, DirectoryOptionWorksInTheFolderNamed) {
  MissionFolder game;
  MissionFolder elsewhere(false);  // the current directory from here on, with no missions
  const std::string name = game.path().filename().string();

  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"-C", game.path().string(), "--list"},
           {"--list", "--directory", game.path().string()},
           {"--directory=" + game.path().string(), "--list"},
           {"-C", "..", "-C", name, "--list"},  // each folder entered from the one before
       }) {
    SCOPED_TRACE(arguments.front());
    const ProgramResult r = run_hangarwright(arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("All 60 mission files are present and sound."), std::string::npos);
    EXPECT_EQ(r.err, "");
  }

  // Without -C the empty folder is listed: one line says no mission file is there.
  const ProgramResult here = run_hangarwright({"--list"});
  EXPECT_EQ(here.status, 1);
  EXPECT_EQ(here.out, "None of the game's mission files is in " + elsewhere.path().string() +
                          ": run hangarwright in the game's MISSION folder, or name that folder "
                          "with -C.\n");
}

TEST(Options, DirectoryThatCannotBeEnteredIsStatus2) {
  MissionFolder folder;
  const std::string missing = (folder.path() / "no such folder").string();
  const std::string file = (folder.path() / "B1M1FM.TIE").string();
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const Case cases[] = {
      {{"-C", missing, "--list"},
       "hangarwright: cannot work in '" + missing + "': No such file or directory\n"},
      {{"-C", file, "--list"}, "hangarwright: cannot work in '" + file + "': Not a directory\n"},
      {{"-C", file}, "hangarwright: cannot work in '" + file + "': Not a directory\n"},
      // A Windows path, whose backslashes are ordinary letters here: named as it was written.
      {{"-C", "C:\\Games\\TIE Fighter\\MISSION"},
       "hangarwright: cannot work in 'C:\\Games\\TIE Fighter\\MISSION': No such file or "
       "directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const ProgramResult r = run_hangarwright(c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(Options, ListIsPlainTextAndItsStatusTellsWhetherEveryFileIsSound) {
  MissionFolder folder;
  const ProgramResult sound = run_hangarwright({"--list"});
  EXPECT_EQ(sound.status, 0);
  EXPECT_EQ(sound.err, "");
  EXPECT_EQ(count(sound.out, ".TIE"), 60u);
  for (const char c : sound.out) {
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << static_cast<int>(c);
  }

  fs::resize_file(folder.path() / "B3M2BM.TIE", 100);
  const ProgramResult damaged = run_hangarwright({"--list"});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(
      damaged.out.find("  2  B3M2BM.TIE  problem: too short: 100 bytes, needs at least 525\n"),
      std::string::npos);
  EXPECT_NE(damaged.out.find("1 of the 60 mission files has a problem."), std::string::npos);
}

// Every time the system keeps for a file.
struct Times {
  timespec access, modification, change;
};

Times times_of(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) throw std::runtime_error("cannot stat " + path.string());
  return {info.st_atim, info.st_mtim, info.st_ctim};
}

void expect_same(const Times& a, const Times& b, const std::string& name) {
  auto same = [](const timespec& x, const timespec& y) {
    return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
  };
  EXPECT_TRUE(same(a.access, b.access)) << name << ": access time";
  EXPECT_TRUE(same(a.modification, b.modification)) << name << ": modification time";
  EXPECT_TRUE(same(a.change, b.change)) << name << ": change time";
}

TEST(Options, ListChangesNoByteAndNoTime) {
  MissionFolder folder;
  // Some files it finds with a problem or under another name, which means reading the folder.
  fs::rename(folder.path() / "HB2W.TIE", folder.path() / "hb2w.tie");
  fs::resize_file(folder.path() / "B4M1FM.TIE", 520);
  fs::remove(folder.path() / "HD3M.TIE");
  const auto bytes_before = folder.snapshot();

  // From here on the test reads neither the folder nor a file until the program has run.
  std::vector<fs::path> paths{folder.path()};
  for (const auto& [name, bytes] : bytes_before) paths.push_back(folder.path() / name);
  // Access times older than the modification times, which any read would bring up to date.
  const timespec old[2] = {{1000000000, 0}, {1000000100, 0}};
  std::vector<Times> before;
  for (const fs::path& path : paths) {
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    before.push_back(times_of(path));
  }

  const ProgramResult r = run_hangarwright({"--list"});
  EXPECT_EQ(r.status, 1);  // the short file and the missing one
  EXPECT_NE(r.out.find("hb2w.tie"), std::string::npos);

  for (std::size_t i = 0; i < paths.size(); ++i) {
    expect_same(times_of(paths[i]), before[i], paths[i].filename().string());
  }
  EXPECT_EQ(folder.snapshot(), bytes_before);
}

TEST(Options, WithoutArgumentsItIsTheInteractiveProgram) {
  MissionFolder folder;
  const auto before = folder.snapshot();
  // Standard input is empty: the main menu is shown and the end of input ends the program.
  // Standard output is a pipe, so the program says once that nobody sees the screens.
  const ProgramResult r = run_hangarwright({});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Main Menu:"), std::string::npos);
  EXPECT_NE(r.out.find("\x1b["), std::string::npos);  // the screen's colours
  EXPECT_EQ(r.err,
            "hangarwright: standard output is not a terminal: the screens are written to it\n"
            "hangarwright: end of input\n");
  EXPECT_EQ(folder.snapshot(), before);
}

}  // namespace
}  // namespace hw::test
