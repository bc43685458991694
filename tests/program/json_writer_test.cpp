// The JSON writer against a JSON library: whatever bytes a string holds, the document parses
// back, to what the library itself makes of them, and the writer tells UTF-8 as the library does.
#include "program/json_writer.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

namespace hw::test {
namespace {

using Json = nlohmann::json;

// The library's own reading of `text`: each byte that is not UTF-8 made U+FFFD.
std::string replaced_by_the_library(const std::string& text) {
  return Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace))
      .get<std::string>();
}

bool utf8_by_the_library(const std::string& text) {
  try {
    (void)Json(text).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

void expect_round_trip(const std::string& text) {
  JsonWriter writer;
  writer.begin_object().text_field("name", text).end_object();
  const Json parsed = Json::parse(writer.finish());
  EXPECT_EQ(parsed.at("name").get<std::string>(), replaced_by_the_library(text));
  EXPECT_EQ(is_utf8(text), utf8_by_the_library(text));
  EXPECT_EQ(parsed.contains("name_bytes"), !is_utf8(text));
}

TEST(JsonWriter, EveryByteAndRandomBytesParseBackAsTheLibraryReadsThem) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    expect_round_trip(std::string(1, static_cast<char>(byte)) + "x");
  }
  // Sequences at the edges of UTF-8: overlong forms, surrogates, past U+10FFFF, cut short.
  for (const std::string text : {"\xc0\x80", "\xe0\x80\x80", "\xe0\xa0\x80", "\xed\xa0\x80",
                                 "\xed\x9f\xbf", "\xf0\x8f\xbf\xbf", "\xf0\x90\x80\x80",
                                 "\xf4\x8f\xbf\xbf", "\xf4\x90\x80\x80", "\xe2\x82", "\xf0\x9f"}) {
    expect_round_trip(text);
  }
  std::mt19937_64 random(20261225);
  for (int run = 0; run < 2000; ++run) {
    std::string text(random() % 12, '\0');
    // Mostly bytes of UTF-8's shapes, so that valid sequences come up as well as broken ones.
    for (char& c : text) {
      const std::uint64_t pick = random();
      c = static_cast<char>(pick % 4 == 0 ? pick >> 8 : 0x80 + (pick >> 8) % 0x75);
    }
    expect_round_trip(text);
  }
}

TEST(JsonWriter, WritesNestedValuesWithTheirCommas) {
  JsonWriter writer;
  writer.begin_object()
      .key("a")
      .begin_array()
      .number(std::int64_t{-1})
      .number(std::uint64_t{18446744073709551615u});
  writer.boolean(true).null().begin_object().end_object().end_array();
  writer.key("b").string("\"\\\t\n\x01").end_object();
  const std::string text = writer.finish();
  EXPECT_EQ(text,
            "{\"a\":[-1,18446744073709551615,true,null,{}],\"b\":\"\\\"\\\\\\t\\n\\u0001\"}\n");
  EXPECT_EQ(Json::parse(text).at("b"), "\"\\\t\n\x01");
}

}  // namespace
}  // namespace hw::test
