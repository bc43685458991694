// Turns the bytes a terminal sends into keys. Pure: no system calls and no clock. The decoder only
// holds a sequence that has begun; the terminal calls expire() once escape_timeout has passed
// with no byte, and what was held becomes a key (a lone Escape).
//
// A key is its bytes. Printable characters, the blank and control bytes are one-byte keys;
// cursor and function keys (CSI "ESC [ ... final", SS3 "ESC O x" or "ESC O 5 x" with a modifier,
// the Linux console's "ESC [ [ x"), Alt+key ("ESC x") and UTF-8 characters are single longer
// keys, so their letters never reach a menu: Up is "ESC [ A", and a loose "A" would open a batch
// edit.
//
// A key holds at most max_key_length bytes. A longer sequence is still one key, ended by its final
// byte as usual; what runs past the bound is dropped, so endless input cannot fill the memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

using Key = std::string;

class KeyDecoder {
 public:
  // How long a lone Escape waits for the rest of a sequence.
  static constexpr std::chrono::milliseconds escape_timeout{50};
  // No real key is this long: a longer sequence keeps only its first bytes.
  static constexpr std::size_t max_key_length = 32;
  // Decodes what arrived; keys still incomplete wait for more bytes or for expire().
  std::vector<Key> feed(std::string_view bytes);
  // Called when escape_timeout passed with no byte: the bytes held so far become one key.
  std::optional<Key> expire();
  bool pending() const { return !held_.empty(); }

 private:
  enum class State { ground, escape, csi, csi_linux, ss3, utf8 };
  void take(unsigned char byte, std::vector<Key>& keys);
  // One function for each state: what the byte does there.
  void start(unsigned char byte, std::vector<Key>& keys);
  void after_escape(unsigned char byte, std::vector<Key>& keys);
  void in_csi(unsigned char byte, std::vector<Key>& keys);
  void in_ss3(unsigned char byte, std::vector<Key>& keys);
  void last_byte(unsigned char byte, std::vector<Key>& keys);
  void in_utf8(unsigned char byte, std::vector<Key>& keys);
  // Starts a UTF-8 character when `lead` begins one.
  bool begin_utf8(unsigned char lead);
  // What came so far is one key; `byte`, which cannot continue it, starts afresh.
  void break_off(unsigned char byte, std::vector<Key>& keys);
  void hold(unsigned char byte);
  void emit(std::vector<Key>& keys);

  State state_ = State::ground;
  std::string held_;
  int continuation_left_ = 0;
};

}  // namespace hw
