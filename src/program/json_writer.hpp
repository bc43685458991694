// A JSON document written as it goes, compact, into one string: objects, arrays, numbers, true,
// false, null and strings escaped whatever bytes they hold. A byte that is not part of valid UTF-8
// is written as U+FFFD; text_field() also gives such a string's bytes in hexadecimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

class JsonWriter {
 public:
  JsonWriter& begin_object();
  JsonWriter& end_object();
  JsonWriter& begin_array();
  JsonWriter& end_array();
  // The name of the next value of an object.
  JsonWriter& key(std::string_view name);
  JsonWriter& string(std::string_view text);
  JsonWriter& number(std::int64_t value);
  JsonWriter& number(std::uint64_t value);
  JsonWriter& boolean(bool value);
  JsonWriter& null();
  // `name`: `text`; when `text` is not UTF-8, "<name>_bytes": its bytes in lower-case hexadecimal.
  JsonWriter& text_field(std::string_view name, std::string_view text);

  // The document, ending in a line feed.
  std::string finish();

 private:
  void before_value();

  std::string out_;
  std::vector<bool> first_;  // for each open object or array: nothing written in it yet
  bool after_key_ = false;
};

// Whether `text` is valid UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool is_utf8(std::string_view text);

}  // namespace hw
