// Feeds arbitrary bytes to the key decoder, cut into reads at points the input chooses, with the
// escape timeout running out at some of them, and checks what the keys must always be:
// - together they are exactly the bytes, nothing invented, none empty and none longer than
//   max_key_length; nothing is lost but the bytes past that bound in a runaway sequence, up to and
//   including its final byte;
// - a timeout ends the stretch of bytes before it, and only a timeout does: the keys are those of
//   each stretch decoded on its own in one read, however the reads were cut;
// - within a stretch every key is a whole key, or the start of one broken off by a byte that
//   cannot continue it, however long the sequence; so the letter that ends "ESC [ 1 ; 5 A" or
//   "ESC O 5 A" is never a key of its own.
//
// The input: byte 0 says how many cut bytes follow (0 to 8); each cut byte places a cut (low seven
// bits, as a fraction of the rest) and says whether the timeout runs out there (high bit). The
// rest are the bytes the terminal sends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/key_decoder.hpp"

namespace {

using hw::Key;
using hw::KeyDecoder;

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "key_decoder_fuzz: %s\n", what);
  std::abort();
}

constexpr unsigned char esc = 0x1b;

bool in(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

enum class Shape { whole, started, none };

// A UTF-8 character, or a single byte that starts none.
Shape character_shape(std::string_view k) {
  const auto lead = static_cast<unsigned char>(k[0]);
  const std::size_t needed = in(lead, 0xC2, 0xDF)   ? 1
                             : in(lead, 0xE0, 0xEF) ? 2
                             : in(lead, 0xF0, 0xF4) ? 3
                                                    : 0;
  if (k.size() - 1 > needed) return Shape::none;
  for (std::size_t i = 1; i < k.size(); ++i) {
    if (!in(static_cast<unsigned char>(k[i]), 0x80, 0xBF)) return Shape::none;
  }
  return k.size() - 1 == needed ? Shape::whole : Shape::started;
}

// What follows "ESC [": parameters and intermediates, then a final byte; or the Linux console's
// "[ x".
Shape csi_shape(std::string_view rest) {
  if (rest.empty()) return Shape::started;
  if (rest[0] == '[') {
    if (rest.size() == 1) return Shape::started;
    return rest.size() == 2 && in(static_cast<unsigned char>(rest[1]), 0x20, 0x7E) ? Shape::whole
                                                                                   : Shape::none;
  }
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const auto byte = static_cast<unsigned char>(rest[i]);
    if (in(byte, 0x20, 0x3F)) continue;
    return in(byte, 0x40, 0x7E) && i + 1 == rest.size() ? Shape::whole : Shape::none;
  }
  return Shape::started;
}

// What follows "ESC O": a modifier's parameters, then a final byte.
Shape ss3_shape(std::string_view rest) {
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const auto byte = static_cast<unsigned char>(rest[i]);
    if (in(byte, 0x30, 0x3F)) continue;
    return in(byte, 0x20, 0x7E) && i + 1 == rest.size() ? Shape::whole : Shape::none;
  }
  return Shape::started;
}

// Whether `k` is a whole key, the start of one, or neither.
Shape key_shape(std::string_view k) {
  if (k.empty()) return Shape::none;
  if (static_cast<unsigned char>(k[0]) != esc) return character_shape(k);
  if (k.size() == 1) return Shape::started;
  const auto second = static_cast<unsigned char>(k[1]);
  if (second == esc) return Shape::none;
  if (second == '[') return csi_shape(k.substr(2));
  if (second == 'O') return ss3_shape(k.substr(2));
  return character_shape(k.substr(1));  // Alt with a character
}

// A key of max_key_length bytes that is only the start of one: the decoder dropped the rest.
bool cut_at_bound(std::string_view k) {
  return k.size() == KeyDecoder::max_key_length && key_shape(k) == Shape::started;
}

// Where the sequence of a key cut at the bound ends in `fed` (the bytes from the key's start to
// the last byte fed): past its parameters and its final byte, or npos when `fed` ends first.
std::size_t cut_sequence_end(std::string_view k, std::string_view fed) {
  const bool ss3 = k[1] == 'O';  // only CSI and SS3 sequences grow that long
  std::size_t i = k.size();
  while (i < fed.size() && in(static_cast<unsigned char>(fed[i]), ss3 ? 0x30 : 0x20, 0x3F)) ++i;
  if (i == fed.size()) return std::string_view::npos;
  if (in(static_cast<unsigned char>(fed[i]), ss3 ? 0x20 : 0x40, 0x7E)) ++i;  // the final byte
  return i;
}

// Checks a key against the bytes fed from where it starts; how many of them it stands for. A key
// the timeout let go stands for all of them.
std::size_t covered_by(std::string_view k, std::string_view fed, bool timed_out) {
  check(!k.empty(), "an empty key");
  check(k.size() <= KeyDecoder::max_key_length, "a key longer than the bound");
  check(fed.substr(0, k.size()) == k, "the keys are not the bytes sent");
  const std::size_t end = cut_at_bound(k) ? cut_sequence_end(k, fed) : k.size();
  if (timed_out) {
    check(cut_at_bound(k) ? end == std::string_view::npos : end == fed.size(),
          "a timeout let go of a key that does not stand for all the bytes held");
    return fed.size();
  }
  check(end != std::string_view::npos, "a key cut at the bound came out before its sequence ended");
  return end;
}

// The keys of one stretch of bytes read at once, the timeout running out at its end.
std::vector<Key> decode_stretch(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<Key> keys = decoder.feed(bytes);
  if (std::optional<Key> key = decoder.expire()) keys.push_back(std::move(*key));
  return keys;
}

void check_stretch_keys(const std::vector<Key>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Shape shape = key_shape(keys[i]);
    check(shape != Shape::none, "a key that is neither a whole key nor the start of one");
    if (shape == Shape::whole || cut_at_bound(keys[i]) || i + 1 == keys.size()) continue;
    // A started key ends only where the next byte cannot continue it.
    check(key_shape(keys[i] + keys[i + 1][0]) == Shape::none,
          "a key broken off before a byte that continues it");
  }
}

struct Cut {
  std::size_t position;
  bool expires;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t cut_count = std::min<std::size_t>(data[0] % 9, size - 1);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1 + cut_count),
                               size - 1 - cut_count);
  std::vector<Cut> cuts;
  for (std::size_t i = 0; i < cut_count; ++i) {
    const std::uint8_t c = data[1 + i];
    cuts.push_back({(c & 0x7Fu) * (bytes.size() + 1) / 128, (c & 0x80u) != 0});
  }
  std::stable_sort(cuts.begin(), cuts.end(),
                   [](const Cut& a, const Cut& b) { return a.position < b.position; });
  cuts.push_back({bytes.size(), true});  // the end of input lets the last key go

  KeyDecoder decoder;
  std::vector<Key> keys;
  std::size_t covered = 0;            // the bytes the keys so far stand for
  std::vector<std::size_t> timeouts;  // where the timeout ran out
  std::size_t read = 0;
  for (const Cut& cut : cuts) {
    const std::size_t start = read;
    read = cut.position;
    for (Key& key : decoder.feed(bytes.substr(start, read - start))) {
      covered += covered_by(key, bytes.substr(covered, read - covered), false);
      keys.push_back(std::move(key));
    }
    check(decoder.pending() == (covered < read), "pending() disagrees with the bytes held");
    if (!cut.expires) continue;
    const bool was_pending = decoder.pending();
    const std::optional<Key> key = decoder.expire();
    check(key.has_value() == was_pending, "expire() and pending() disagree");
    check(!decoder.pending(), "bytes still held after expire()");
    if (key) {
      covered += covered_by(*key, bytes.substr(covered, read - covered), true);
      keys.push_back(*key);
    }
    timeouts.push_back(read);
  }
  check(covered == bytes.size(), "the keys are not the bytes sent");

  std::vector<Key> expected;
  std::size_t start = 0;
  for (std::size_t end : timeouts) {
    std::vector<Key> stretch = decode_stretch(bytes.substr(start, end - start));
    check_stretch_keys(stretch);
    expected.insert(expected.end(), stretch.begin(), stretch.end());
    start = end;
  }
  check(keys == expected, "the keys depend on how the reads were cut, not only on the timeouts");
  return 0;
}
