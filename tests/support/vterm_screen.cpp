/*
 * Runs program output through libvterm and reads the result back. Bytes enter by feed; cells then
 * come from libvterm's screen layer, while the pen and the cursor position come from its state
 * layer. Cursor visibility is pushed the other way, through a callback that stores it in the
 * VtermScreen. Positions are converted between the callers' count from 1 and libvterm's from 0.
 */
#include "support/vterm_screen.hpp"
#include "support/screen_reading.hpp"

#include <vterm.h>

#include <stdexcept>

namespace hw::test {

// `user` is the VtermScreen given to vterm_screen_set_callbacks. The plain int and void pointers
// let the header befriend this function without including vterm.h.
int on_settermprop(int prop, const void* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE) {
    static_cast<VtermScreen*>(user)->cursor_visible_ =
        static_cast<const VTermValue*>(value)->boolean != 0;
  }
  // 1 accepts the property; after a 0 libvterm would not apply the change to its own state.
  return 1;
}

namespace {
int settermprop_thunk(VTermProp prop, VTermValue* value, void* user) {
  return on_settermprop(prop, value, user);
}
// libvterm keeps a pointer to the callbacks: they must outlive every screen.
const VTermScreenCallbacks callbacks = [] {
  // Zeroed, so the callbacks not set here stay null and libvterm skips them.
  VTermScreenCallbacks c{};
  c.settermprop = settermprop_thunk;
  return c;
}();

// Gives the palette index, or -1 for the default. The default is tested first because a default
// colour also carries a type of its own and would otherwise be reported by that.
int colour_index(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return -1;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;  // an RGB colour: the program never sends one
}

// Encodes one code point in one to four bytes: 0x2588 takes the third branch and becomes E2 96 88.
std::string utf8(uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}
}  // namespace

VtermScreen::VtermScreen() : vt_(vterm_new(rows, columns)) {
  if (vt_ == nullptr) throw std::runtime_error("vterm_new failed");
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // The callbacks hold `this`, so the object must stay at its address; copying is deleted.
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() {
  // Frees the screen too: screen_ belongs to vt_.
  vterm_free(vt_);
}

void VtermScreen::feed(std::string_view bytes) {
  // The parser keeps its state between calls, so an escape sequence may be split over two feeds.
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

Cell VtermScreen::cell(int row, int column) const {
  VTermScreenCell c{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
  Cell out;
  // A cell holding no character reads as a blank; `written` tells it from a space that was really
  // sent.
  out.text = c.chars[0] == 0 ? std::string(" ") : utf8(c.chars[0]);
  out.fg = colour_index(c.fg, true);
  out.bg = colour_index(c.bg, false);
  out.blink = c.attrs.blink != 0;
  out.written = c.chars[0] != 0;
  return out;
}

std::string VtermScreen::row_text(int row) const {
  return reading::row_text(*this, row);
}

std::string VtermScreen::text() const {
  return reading::text(*this);
}

int VtermScreen::row_fg(int row) const {
  const std::optional<Cell> first = reading::first_character(*this, row);
  return first ? first->fg : -1;
}

bool VtermScreen::row_blinks(int row) const {
  const std::optional<Cell> first = reading::first_character(*this, row);
  return first && first->blink;
}

Cell VtermScreen::pen() const {
  // The pen is asked of the state layer, since a cell only tells the colours it was written with.
  const VTermState* state = vterm_obtain_state(vt_);
  VTermValue fg{};
  VTermValue bg{};
  VTermValue blink{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
  vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &blink);
  Cell out;
  out.fg = colour_index(fg.color, true);
  out.bg = colour_index(bg.color, false);
  out.blink = blink.boolean != 0;
  return out;
}

int VtermScreen::cursor_row() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int VtermScreen::cursor_column() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

}  // namespace hw::test
