// The reader of the launcher's list of installed GOG games: the paths of the "installed" array's
// objects and nothing else, JSON's escapes read, and a damaged list giving what came before the
// damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installs/heroic_list.hpp"

namespace hw::installs {
namespace {

TEST(HeroicList, GivesTheInstallPathsOfTheInstalledGames) {
  using Paths = std::vector<std::string>;
  const struct {
    const char* what;
    std::string json;
    Paths paths;
  } cases[] = {
      {"two games, every kind of value beside the paths",
       R"( { "installed" : [ {"platform":"windows","install_path":"/a/TIE","is_dlc":false,)"
       R"("size":-1.5E+3,"x":null,"dlcs":[{"install_path":"/not/this"}],"y":{}},)"
       "\n\t{\"install_path\":\"/b\"} ] , \"other\": [] }",
       Paths{"/a/TIE", "/b"}},
      {"escapes", R"({"installed":[{"install_path":"\/m\u00e9\ud83d\ude80\"q\\\t"}]})",
       Paths{"/m\xC3\xA9\xF0\x9F\x9A\x80\"q\\\t"}},
      {"install_path outside the array, or the array elsewhere",
       R"({"install_path":"/x","list":{"installed":[{"install_path":"/y"}]}})", Paths{}},
      {"cut short after the first game",
       R"({"installed":[{"install_path":"/a"},{"install_path":"/b)", Paths{"/a"}},
      {"a lone surrogate ends the reading", R"({"installed":[{"install_path":"\ud800x"}]})",
       Paths{}},
      {"a raw control character in a string",
       "{\"installed\":[{\"install_path\":\"/a\"},{\"install_path\":\"/b\x01\"}]}", Paths{"/a"}},
      {"not JSON", "installed = /a", Paths{}},
      {"nested past any real list", std::string(100000, '[') + std::string(100000, ']'), Paths{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(heroic_install_paths(c.json), c.paths);
  }
}

}  // namespace
}  // namespace hw::installs
