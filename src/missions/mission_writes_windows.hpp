// What the console's control handler needs of the file layer on Windows: the handler runs on a
// thread of its own, while the program may be in the middle of writing a mission file.
#pragma once

namespace hw::platform {

// Waits until no mission file is open for writing, and keeps any from being opened for writing
// again: for the handler, just before the program ends.
void stop_mission_writes();

}  // namespace hw::platform
