// The words the system gives for the refusals tests meet, as the program's messages carry them:
// each system words them its own way.
#pragma once

#include <string>

namespace hw::test {

// Why a missing file cannot be opened: "No such file or directory" on POSIX.
std::string missing_reason();
// What a write to a folder in a mission's place fails with, after the file's name: POSIX refuses
// to open a folder for writing; Windows opens it and the file layer refuses it as no file.
std::string folder_write_failure();

}  // namespace hw::test
