// The registry of a Wine prefix, read from its own files: system.reg holds the machine's keys,
// user.reg the user's. Only string values are kept, and only under the keys the search asks for,
// so a large registry costs one pass over its text.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "installs/system_view.hpp"

namespace hw::installs {

class PrefixRegistry : public Registry {
 public:
  // `wanted` are key paths (as the search asks for them) whose keys and subkeys are kept.
  PrefixRegistry(std::string_view machine_text, std::string_view user_text,
                 std::span<const std::string_view> wanted);

  std::optional<std::string> value(Hive hive, std::string_view key,
                                   std::string_view name) const override;
  std::vector<std::string> subkeys(Hive hive, std::string_view key) const override;

 private:
  // Key paths in lower case, to their values (names in lower case).
  using Keys = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;
  const Keys& keys(Hive hive) const { return hive == Hive::local_machine ? machine_ : user_; }
  Keys machine_;
  Keys user_;
};

}  // namespace hw::installs
