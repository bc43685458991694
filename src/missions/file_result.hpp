// What a step of the file layer gives back: done, or the system's refusal in its own words; with
// a value where the step has one.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace hw {

// A refusal by the system ("Permission denied"); `missing` when the refusal was that the file or
// folder does not exist.
struct SystemError {
  std::string reason;
  bool missing = false;
};

// A step that gives nothing back but whether it was done.
class [[nodiscard]] Status {
 public:
  static Status done() { return Status(); }
  // A refusal is a status: `return SystemError{...}` reads as it means.
  Status(SystemError refusal) : refusal_(std::move(refusal)), done_(false) {}

  bool ok() const { return done_; }
  // Only when not ok.
  const SystemError& refusal() const { return refusal_; }

 private:
  Status() = default;
  SystemError refusal_;
  bool done_ = true;
};

// A step that gives a value back, or the reason it could not; `Refusal` is SystemError unless the
// step says more.
template <typename T, typename Refusal = SystemError>
class [[nodiscard]] Result {
 public:
  Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  Result(Refusal refusal) : outcome_(std::in_place_index<1>, std::move(refusal)) {}

  bool ok() const { return outcome_.index() == 0; }
  // Only when ok.
  T& value() { return std::get<0>(outcome_); }
  const T& value() const { return std::get<0>(outcome_); }
  // Only when not ok.
  const Refusal& refusal() const { return std::get<1>(outcome_); }

 private:
  std::variant<T, Refusal> outcome_;
};

}  // namespace hw
