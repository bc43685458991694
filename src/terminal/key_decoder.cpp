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

void KeyDecoder::hold(char c) {
  if (held_.size() < max_key_length) held_ += c;
}

void KeyDecoder::take(unsigned char byte, std::vector<Key>& keys) {
  const char c = static_cast<char>(byte);
  switch (state_) {
    case State::ground:
      held_ = c;
      if (byte == esc) {
        state_ = State::escape;
      } else if (int n = continuation_bytes(byte); n > 0) {
        state_ = State::utf8;
        continuation_left_ = n;
      } else {
        emit(keys);  // ASCII, a control byte, or a stray byte: a key of its own
      }
      return;

    case State::escape:
      if (byte == esc) {  // Escape pressed twice: the first is a key
        emit(keys);
        take(byte, keys);
        return;
      }
      hold(c);
      if (byte == '[') {
        state_ = State::csi;
      } else if (byte == 'O') {
        state_ = State::ss3;
      } else if (int n = continuation_bytes(byte); n > 0) {
        state_ = State::utf8;  // Alt with a UTF-8 character
        continuation_left_ = n;
      } else {
        emit(keys);  // Alt+key
      }
      return;

    case State::csi:
      if (held_ == "\x1b[" && byte == '[') {
        hold(c);
        state_ = State::csi_linux;
        return;
      }
      if (byte >= 0x20 && byte <= 0x3F) {  // parameters and intermediates
        hold(c);
        return;
      }
      if (byte >= 0x40 && byte <= 0x7E) {  // the final byte
        hold(c);
        emit(keys);
        return;
      }
      emit(keys);  // broken off: what came so far is one key, the new byte starts afresh
      take(byte, keys);
      return;

    case State::ss3:
      // Older terminals send a modifier as parameters here (Ctrl+Up as "ESC O 5 A"); they stay
      // part of the key, so its final letter never reaches a menu on its own.
      if (byte >= 0x30 && byte <= 0x3F) {
        hold(c);
        return;
      }
      [[fallthrough]];
    case State::csi_linux:
      if (byte < 0x20 || byte == 0x7F || byte >= 0x80) {
        emit(keys);
        take(byte, keys);
        return;
      }
      hold(c);
      emit(keys);
      return;

    case State::utf8:
      if (!is_continuation(byte)) {
        emit(keys);
        take(byte, keys);
        return;
      }
      hold(c);
      if (--continuation_left_ == 0) emit(keys);
      return;
  }
}

}  // namespace hw
