// The one error of the program's files: raised where a file operation fails, caught once in
// main. It names the file, what was being done and the system's reason: "B2M2BW.TIE: cannot open
// for writing: Permission denied".
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace hw {

// Which file failed: a mission's, or the change record (a change that cannot be recorded is not
// made, nor any after it).
enum class FailedFile { mission, record };

// How far a batch of several files had got when one failed.
struct BatchProgress {
  std::size_t changed = 0;  // files changed before the failing one
  std::size_t total = 0;
  bool recorded = false;  // the changes are in the record, so --undo can take them back
};

class MissionFileError : public std::exception {
 public:
  // `file` may be empty for a failure that names no file ("no folder for the change record").
  MissionFileError(FailedFile kind, std::string file, std::string action, std::string reason,
                   bool missing = false)
      : kind_(kind),
        file_(std::move(file)),
        action_(std::move(action)),
        reason_(std::move(reason)),
        missing_(missing),
        message_((file_.empty() ? std::string() : file_ + ": ") + action_and_reason()) {}

  const char* what() const noexcept override { return message_.c_str(); }

  FailedFile kind() const { return kind_; }
  const std::string& file() const { return file_; }
  const std::string& action() const { return action_; }
  const std::string& reason() const { return reason_; }
  // "cannot open for writing: Permission denied": the message without the file's name.
  std::string action_and_reason() const { return action_ + ": " + reason_; }
  // The file was not there at all.
  bool missing() const { return missing_; }

  // Set by a batch the failure stopped.
  const std::optional<BatchProgress>& batch() const { return batch_; }
  void stopped_batch(const BatchProgress& progress) { batch_ = progress; }

 private:
  FailedFile kind_;
  std::string file_;
  std::string action_;
  std::string reason_;
  bool missing_;
  std::optional<BatchProgress> batch_;
  std::string message_;
};

}  // namespace hw
