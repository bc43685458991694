/*
 * Shows a wait for another copy of the program on the console, and words how far a stopped batch
 * got from the counts in its BatchProgress.
 */
#include "shell/confirm_and_write.hpp"

namespace hw {

namespace {

constexpr std::string_view waiting_line =
    "Waiting for another copy of the program to finish... (Ctrl-C stops)";

}  // namespace

void show_waits_on(Console& console, ChangeRecord& record) {
  // The lambda is mutable because the true call saves the colour and line state that the false
  // call restores. It holds the console by reference, so the console must outlive the notice.
  record.set_wait_notice([&console, colour = console.colour(), mid_line = false](
                             bool waiting, std::string_view) mutable {
    if (waiting) {
      colour = console.colour();
      mid_line = console.mid_line();
      console.set_colour(colour::white);
      console.print_text(waiting_line);
      console.show_now();
      return;
    }
    console.take_back(waiting_line, mid_line);
    console.set_colour(colour);
  });
}

std::string batch_stop_text(const BatchProgress& stop) {
  const std::string total = std::to_string(stop.total);
  if (stop.changed == 0)
    return "the batch stopped there: none of its " + total + " files was changed";
  // write_batch gets here when end_batch throws after the last file was written.
  if (stop.changed == stop.total) {
    return "all " + total +
           " files of the batch were changed, and their lines are in the record, "
           "which may not yet be on the disk";
  }
  // With 1 of 5 changed: "1 of its 5 files was changed before it".
  std::string text = "the batch stopped there: " + std::to_string(stop.changed) + " of its " +
                     total + " files " + (stop.changed == 1 ? "was" : "were") +
                     " changed before it";
  text += stop.recorded ? "; 'hangarwright --undo' takes them back"
                        : " (run with --no-record: no record to take them back)";
  return text;
}

}  // namespace hw
