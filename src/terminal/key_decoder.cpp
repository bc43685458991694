#include "terminal/key_decoder.hpp"

namespace hw {
namespace {
constexpr unsigned char esc = 0x1b;

bool is_continuation(unsigned char b) {
  return b >= 0x80 && b <= 0xBF;
}
int continuation_bytes(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}
}  // namespace

std::vector<Key> KeyDecoder::feed(std::string_view bytes) {
  std::vector<Key> keys;
  for (char c : bytes) take(static_cast<unsigned char>(c), keys);
  return keys;
}

std::optional<Key> KeyDecoder::expire() {
  if (held_.empty()) return std::nullopt;
  std::vector<Key> keys;
  emit(keys);
  return keys.front();
}

void KeyDecoder::emit(std::vector<Key>& keys) {
  keys.push_back(std::move(held_));
  held_.clear();
  state_ = State::ground;
  continuation_left_ = 0;
}

void KeyDecoder::hold(unsigned char byte) {
  if (held_.size() < max_key_length) held_ += static_cast<char>(byte);
}

void KeyDecoder::break_off(unsigned char byte, std::vector<Key>& keys) {
  emit(keys);
  take(byte, keys);
}

bool KeyDecoder::begin_utf8(unsigned char lead) {
  const int n = continuation_bytes(lead);
  if (n == 0) return false;
  state_ = State::utf8;
  continuation_left_ = n;
  return true;
}

void KeyDecoder::take(unsigned char byte, std::vector<Key>& keys) {
  switch (state_) {
    case State::ground:
      start(byte, keys);
      break;
    case State::escape:
      after_escape(byte, keys);
      break;
    case State::csi:
      in_csi(byte, keys);
      break;
    case State::ss3:
      in_ss3(byte, keys);
      break;
    case State::csi_linux:
      last_byte(byte, keys);
      break;
    case State::utf8:
      in_utf8(byte, keys);
      break;
  }
}

void KeyDecoder::start(unsigned char byte, std::vector<Key>& keys) {
  held_ = static_cast<char>(byte);
  if (byte == esc) {
    state_ = State::escape;
  } else if (!begin_utf8(byte)) {
    emit(keys);  // ASCII, a control byte, or a stray byte: a key of its own
  }
}

void KeyDecoder::after_escape(unsigned char byte, std::vector<Key>& keys) {
  if (byte == esc) {  // Escape pressed twice: the first is a key
    break_off(byte, keys);
    return;
  }
  hold(byte);
  if (byte == '[') {
    state_ = State::csi;
  } else if (byte == 'O') {
    state_ = State::ss3;
  } else if (!begin_utf8(byte)) {  // Alt with a UTF-8 character waits for the rest
    emit(keys);                    // Alt+key
  }
}

void KeyDecoder::in_csi(unsigned char byte, std::vector<Key>& keys) {
  if (held_ == "\x1b[" && byte == '[') {
    hold(byte);
    state_ = State::csi_linux;
  } else if (byte >= 0x20 && byte <= 0x3F) {  // parameters and intermediates
    hold(byte);
  } else if (byte >= 0x40 && byte <= 0x7E) {  // the final byte
    hold(byte);
    emit(keys);
  } else {
    break_off(byte, keys);
  }
}

void KeyDecoder::in_ss3(unsigned char byte, std::vector<Key>& keys) {
  // Older terminals send a modifier as parameters here (Ctrl+Up as "ESC O 5 A"); they stay part
  // of the key, so its final letter never reaches a menu on its own.
  if (byte >= 0x30 && byte <= 0x3F) {
    hold(byte);
  } else {
    last_byte(byte, keys);
  }
}

// The byte that ends an SS3 key or the Linux console's "ESC [ [ x".
void KeyDecoder::last_byte(unsigned char byte, std::vector<Key>& keys) {
  if (byte < 0x20 || byte == 0x7F || byte >= 0x80) {
    break_off(byte, keys);
    return;
  }
  hold(byte);
  emit(keys);
}

void KeyDecoder::in_utf8(unsigned char byte, std::vector<Key>& keys) {
  if (!is_continuation(byte)) {
    break_off(byte, keys);
    return;
  }
  hold(byte);
  if (--continuation_left_ == 0) emit(keys);
}

}  // namespace hw
