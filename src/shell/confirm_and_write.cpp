#include "shell/confirm_and_write.hpp"

namespace hw {

std::string batch_stop_text(const BatchProgress& stop) {
  const std::string total = std::to_string(stop.total);
  if (stop.changed == 0)
    return "the batch stopped there: none of its " + total + " files was changed";
  if (stop.changed == stop.total) {
    return "all " + total +
           " files of the batch were changed, and their lines are in the record, "
           "which may not yet be on the disk";
  }
  std::string text = "the batch stopped there: " + std::to_string(stop.changed) + " of its " +
                     total + " files " + (stop.changed == 1 ? "was" : "were") +
                     " changed before it";
  text += stop.recorded ? "; 'hangarwright --undo' takes them back"
                        : " (run with --no-record: no record to take them back)";
  return text;
}

}  // namespace hw
