#include "installs/heroic_list.hpp"

#include <cstdint>
#include <optional>

namespace hw::installs {
namespace {

// Real lists nest three levels; anything far deeper is not one of them.
constexpr int deepest = 32;

void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Where the reader is in the list, and what the list asks to keep: a value is walked through
// whole, and only a string that is the "install_path" of an object of "installed" is kept.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The top value; false at the first fault.
  bool top(std::vector<std::string>& paths) {
    paths_ = &paths;
    if (!value(0, Within::top)) return false;
    skip_space();
    return at_ == text_.size();
  }

 private:
  // What the value being read is to the list.
  enum class Within { top, installed, game, path, other };

  void skip_space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  bool take(char c) {
    skip_space();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  std::optional<std::uint32_t> hex4() {
    if (at_ + 4 > text_.size()) return std::nullopt;
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return std::nullopt;
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    return code;
  }

  // A \u escape after its "\u", with the second half of a surrogate pair; none when it is not
  // one (a lone surrogate included).
  std::optional<std::uint32_t> unicode_escape() {
    const auto first = hex4();
    if (!first || (*first >= 0xDC00 && *first <= 0xDFFF)) return std::nullopt;
    if (*first < 0xD800 || *first > 0xDBFF) return first;
    if (text_.substr(at_, 2) != "\\u") return std::nullopt;
    at_ += 2;
    const auto second = hex4();
    if (!second || *second < 0xDC00 || *second > 0xDFFF) return std::nullopt;
    return 0x10000 + ((*first - 0xD800) << 10) + (*second - 0xDC00);
  }

  std::optional<std::string> string() {
    if (!take('"')) return std::nullopt;
    std::string out;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ == text_.size()) return std::nullopt;
      const char e = text_[at_++];
      const std::string_view simple = "\"\\/bfnrt";
      const std::string_view meant = "\"\\/\b\f\n\r\t";
      if (const std::size_t i = simple.find(e); i != std::string_view::npos) {
        out += meant[i];
      } else if (e == 'u') {
        const auto code = unicode_escape();
        if (!code) return std::nullopt;
        append_utf8(out, *code);
      } else {
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // A number, true, false or null: its characters are passed over, checked only for their kind.
  bool word() {
    const std::size_t start = at_;
    while (at_ < text_.size() && std::string_view("0123456789+-.eEtruefalsn").find(text_[at_]) !=
                                     std::string_view::npos) {
      ++at_;
    }
    const std::string_view w = text_.substr(start, at_ - start);
    return w == "true" || w == "false" || w == "null" ||
           (!w.empty() && (w[0] == '-' || (w[0] >= '0' && w[0] <= '9')) &&
            w.find_first_of("tuafls") == std::string_view::npos);
  }

  bool object(int depth, Within within) {
    if (take('}')) return true;
    do {
      const auto key = string();
      if (!key || !take(':')) return false;
      Within inner = Within::other;
      if (within == Within::top && *key == "installed") inner = Within::installed;
      if (within == Within::game && *key == "install_path") inner = Within::path;
      if (!value(depth + 1, inner)) return false;
    } while (take(','));
    return take('}');
  }

  bool array(int depth, Within within) {
    if (take(']')) return true;
    do {
      if (!value(depth + 1, within == Within::installed ? Within::game : Within::other)) {
        return false;
      }
    } while (take(','));
    return take(']');
  }

  bool value(int depth, Within within) {
    if (depth > deepest) return false;
    skip_space();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') {
      ++at_;
      return object(depth,
                    within == Within::top || within == Within::game ? within : Within::other);
    }
    if (c == '[') {
      ++at_;
      return array(depth, within == Within::installed ? within : Within::other);
    }
    if (c == '"') {
      const auto text = string();
      if (text && within == Within::path) paths_->push_back(*text);
      return text.has_value();
    }
    return word();
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<std::string>* paths_ = nullptr;
};

}  // namespace

std::vector<std::string> heroic_install_paths(std::string_view json) {
  std::vector<std::string> paths;
  JsonReader(json).top(paths);
  return paths;
}

}  // namespace hw::installs
