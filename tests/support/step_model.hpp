// A reference model of undo and redo for the model test: the change steps in a list and a
// position (those before it are in effect), the files' settings, and the record's steps as
// --history tells them. It says what each command must announce and leave behind; the program
// must agree.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "missions/record_lines.hpp"

namespace hw::test {

struct ModelWrite {
  std::string file;
  ShipSetting after;
};

class StepModel {
 public:
  explicit StepModel(std::map<std::string, ShipSetting> files) : files_(std::move(files)) {}

  // A confirmed change writing `writes` in order. With `stop_at`, that write's line is recorded
  // and the write fails (or the program is killed there, `killed`: no closing line), and the
  // writes after it never happen.
  void change(RunKind kind, const std::vector<ModelWrite>& writes,
              std::optional<std::size_t> stop_at = std::nullopt, bool killed = false);
  // What --undo or --redo prints (with `dry_run`, what --dry-run prints), with every time left
  // out; unless `dry_run`, it is done. `kill_at` kills the command at that file's write (of the
  // files it writes), after its line. `status` is the command's.
  std::vector<std::string> undo(bool dry_run, std::optional<std::size_t> kill_at, int& status);
  std::vector<std::string> redo(bool dry_run, std::optional<std::size_t> kill_at, int& status);
  // Another program changes a file.
  void outside(const std::string& file, ShipSetting now) { files_[file] = now; }
  // The trim kept only the steps numbered `kept`.
  void trimmed(const std::set<std::size_t>& kept);

  // --history's lines after its first, times left out, newest first.
  std::vector<std::string> history() const;
  const std::map<std::string, ShipSetting>& files() const { return files_; }
  std::size_t recorded_steps() const { return history_.size(); }
  std::string folder;  // as the commands quote it

 private:
  struct FileStep {
    std::string file;
    ShipSetting before;
    ShipSetting after;
  };
  struct Change {
    std::size_t number;
    std::vector<FileStep> files;
  };
  struct Recorded {
    std::size_t number;
    RunKind kind;
    std::size_t of = 0;
    std::vector<FileStep> lines;
    bool finished = true;
    bool taken_back = false;
  };
  struct Stopped {
    bool undo;
    std::size_t change;  // its place in list_
  };
  std::vector<std::string> move(const Change& change, bool undo, bool dry_run, bool finishing,
                                std::optional<std::size_t> kill_at, Recorded& step, int& status);
  Recorded* recorded(std::size_t number);
  bool has_effect(const Change& change) const;

  std::map<std::string, ShipSetting> files_;
  std::vector<Change> list_;
  std::size_t position_ = 0;
  std::optional<Stopped> stopped_;
  std::vector<Recorded> history_;
  std::size_t next_number_ = 1;
};

}  // namespace hw::test
