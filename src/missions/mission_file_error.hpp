// The one error a failing file operation raises: it names the file, the action and the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace hw {

// "B2M2BW.TIE: cannot open for writing: Permission denied".
class MissionFileError : public std::runtime_error {
 public:
  explicit MissionFileError(const std::string& what, bool missing = false)
      : std::runtime_error(what), missing_(missing) {}
  // The file was not there at all.
  bool missing() const { return missing_; }

 private:
  bool missing_;
};

// The change record could not take a change, so the change was not made.
class RecordError : public MissionFileError {
 public:
  using MissionFileError::MissionFileError;
};

}  // namespace hw
