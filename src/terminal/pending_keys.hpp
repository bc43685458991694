// The keys a terminal has read and no screen has taken yet, and whether its input has ended: the
// same on every platform, around each platform's own way of reading more. Keys typed ahead stay
// here for whichever screen asks next.
#pragma once

#include <deque>
#include <optional>
#include <string_view>
#include <utility>

#include "terminal/key_decoder.hpp"
#include "terminal/terminal.hpp"

namespace hw {

class PendingKeys {
 public:
  // Bytes read: the keys they complete join the queue.
  void feed(std::string_view bytes) {
    for (Key& key : decoder_.feed(bytes)) keys_.push_back(std::move(key));
  }
  void add(Key key) { keys_.push_back(std::move(key)); }
  // The Escape timeout passed with no byte: what was held becomes a key.
  void expire() {
    if (std::optional<Key> key = decoder_.expire()) keys_.push_back(std::move(*key));
  }
  // A sequence has begun and waits for the rest, or for the timeout.
  bool escape_pending() const { return decoder_.pending(); }

  // The next key. `before_wait()` runs before every wait (output sent, a screen drawn again);
  // `read_more()` waits for input and returns false once the input has ended. Throws EndOfInput
  // once no key can come.
  template <typename BeforeWait, typename ReadMore>
  Key wait(BeforeWait&& before_wait, ReadMore&& read_more) {
    for (;;) {
      if (!keys_.empty()) return take();
      before_wait();
      if (ended_) {
        // The last bytes before the end may still make a key (a lone Escape).
        if (std::optional<Key> key = decoder_.expire()) return std::move(*key);
        throw EndOfInput();
      }
      if (!read_more()) ended_ = true;
    }
  }

 private:
  Key take() {
    Key key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  KeyDecoder decoder_;
  std::deque<Key> keys_;
  bool ended_ = false;
};

}  // namespace hw
