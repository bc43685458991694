// Where the change record is kept on this system. One implementation per platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hw::platform {

// The change record's folder: $XDG_STATE_HOME/hangarwright, else ~/.local/state/hangarwright;
// %LOCALAPPDATA%\hangarwright on Windows. None when the environment names no home.
std::optional<std::string> record_folder();
// Where the record is kept, for a person: "$XDG_STATE_HOME/hangarwright/changes.tsv ...".
std::string_view record_location();
// `folder` joined with `name` by the platform's separator.
std::string join_path(std::string_view folder, std::string_view name);

// Whether a file can be renamed over while this program holds it open (Windows refuses).
#ifdef _WIN32
inline constexpr bool renames_over_open_files = false;
#else
inline constexpr bool renames_over_open_files = true;
#endif

}  // namespace hw::platform
