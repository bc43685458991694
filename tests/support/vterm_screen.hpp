// What a real terminal would show for a stream of bytes: an 80x25 grid of cells read back
// through libvterm.
#pragma once

#include <string>
#include <string_view>

#include "support/grid_screen.hpp"

#ifdef _WIN32
namespace hw::test {
// No libvterm where the tests run as Windows programs: the grid reads the program's bytes.
using VtermScreen = GridScreen;
}  // namespace hw::test
#else

struct VTerm;
struct VTermScreen;

namespace hw::test {

class VtermScreen {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;

  VtermScreen();
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(std::string_view bytes);
  // Rows and columns count from 1, as the program's console does.
  Cell cell(int row, int column) const;
  // The row's characters with trailing blanks removed.
  std::string row_text(int row) const;
  // All rows joined by '\n', trailing empty rows dropped.
  std::string text() const;
  // The colour and blink of the row's first non-blank character (-1 and false for an empty row).
  int row_fg(int row) const;
  bool row_blinks(int row) const;
  int cursor_row() const;
  int cursor_column() const;
  bool cursor_visible() const { return cursor_visible_; }
  // The colours and blink that text written now would get (`text` stays empty).
  Cell pen() const;

 private:
  friend int on_settermprop(int, const void*, void*);
  VTerm* vt_;
  VTermScreen* screen_;
  bool cursor_visible_ = true;
};

}  // namespace hw::test
#endif
