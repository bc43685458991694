// The terminal window's title while the menus run: what the folder is and where it is, so the
// player sees which folder the menus change ("hangarwright — Steam, 1998 Windows edition —
// …/remastered/MISSION").
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "installs/system_view.hpp"
#include "missions/file_system.hpp"

namespace hw {

// The title for the current folder, which holds `names`. `found` is the label of the install
// the program found and works in ("Steam, 1998 Windows edition"); empty when it was started in
// the folder, which is then named by its edition as --find names it, from its files and the
// folder holding it, looked at through `system`. The folder is shown as a path is printed
// (text::printable_path). Empty when the folder cannot be told.
std::string menus_title(FileSystem& files, const installs::SystemView& system,
                        std::span<const std::string> names, std::string_view found);

// "hangarwright — WHAT — FOLDER", a folder longer than 40 characters cut at its front to "…" and
// the folders at its end that fit.
std::string menus_title_text(std::string_view what, std::string_view folder);

}  // namespace hw
