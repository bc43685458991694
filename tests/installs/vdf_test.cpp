// The library list's parser against lists shaped like the store's own: the paths it names, and
// no answer at all for text that is not well formed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "installs/vdf.hpp"

namespace hw::installs {
namespace {

using Paths = std::optional<std::vector<std::string>>;

// Runs text through the parser and then through library_paths, so each list case covers both steps
// at once. A failed parse ends here as nullopt and library_paths is not called; a list that parses
// but names no library comes back as an empty vector, and the cases keep those two answers apart.
// The manifest test skips this helper and looks up one entry in the parsed tree directly.
std::optional<std::vector<std::string>> paths_in(const std::string& text) {
  const auto top = parse_vdf(text);
  if (!top) return std::nullopt;
  return library_paths(*top);
}

// A numbered key alone does not mark a path: in the first case 228980 and 1245620 sit inside apps
// and must not be reported. In the older list the key 1 holds the path itself, with no block
// around it. Four backslashes in a text literal are two in the parsed text and one in the
// resulting path.
TEST(Vdf, LibraryListsGiveTheirPaths) {
  const struct {
    const char* name;
    std::string text;
    // nullopt means the text must be refused; an empty vector means it must parse and yield no
    // path, as the AppState case does.
    Paths paths;
  } cases[] = {
      {"two libraries, other games' entries in their apps",
       "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/me/.local/share/Steam\"\n"
       "\t\t\"label\"\t\t\"\"\n\t\t\"contentid\"\t\t\"7126318519231786931\"\n"
       "\t\t\"totalsize\"\t\t\"0\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"423487651\"\n"
       "\t\t\t\"1245620\"\t\t\"52118094336\"\n\t\t}\n\t}\n\t\"1\"\n\t{\n"
       "\t\t\"path\"\t\t\"/mnt/games/SteamLibrary\"\n\t\t\"apps\"\n\t\t{\n"
       "\t\t\t\"355250\"\t\t\"1211905813\"\n\t\t}\n\t}\n}\n",
       std::vector<std::string>{"/home/me/.local/share/Steam", "/mnt/games/SteamLibrary"}},
      {"Windows paths with doubled backslashes",
       "\"libraryfolders\" { \"0\" { \"path\" \"C:\\\\Program Files (x86)\\\\Steam\" }"
       " \"1\" { \"path\" \"D:\\\\SteamLibrary\" } }",
       std::vector<std::string>{"C:\\Program Files (x86)\\Steam", "D:\\SteamLibrary"}},
      {"the older list: numbered keys hold the paths, beside the list's own values",
       "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1707215442\"\n"
       "\t\"ContentStatsID\"\t\t\"-4463296474634716389\"\n\t\"1\"\t\t\"E:\\\\Games\\\\Steam\"\n}\n",
       std::vector<std::string>{"E:\\Games\\Steam"}},
      {"escaped quotes, comments, unquoted words and a platform condition",
       "// written by the store\n\"libraryfolders\"\n{\n  \"0\" { path \"/srv/a \\\"b\\\"\" }\n"
       "  \"1\" { \"path\" \"/srv/c\" [$LINUX] }\n}\n",
       std::vector<std::string>{"/srv/a \"b\"", "/srv/c"}},
      {"a list of something else", "\"AppState\" { \"appid\" \"355250\" }",
       std::vector<std::string>{}},
      {"an unclosed block", "\"libraryfolders\" { \"0\" { \"path\" \"/a\" }", std::nullopt},
      {"an unclosed quote", "\"libraryfolders\" { \"0\" { \"path\" \"/a }}", std::nullopt},
      {"a key without a value", "\"libraryfolders\" { \"0\" }", std::nullopt},
      {"a stray close", "\"libraryfolders\" { } }", std::nullopt},
      {"nesting deeper than any list", "\"a\" " + std::string(100, '{') + std::string(100, '}'),
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(paths_in(c.text), c.paths);
  }
}

TEST(Vdf, AManifestNamesTheInstallFolder) {
  const auto top = parse_vdf(
      "\"AppState\"\n{\n\t\"appid\"\t\t\"355250\"\n\t\"name\"\t\t\"STAR WARS\xE2\x84\xA2: TIE "
      "Fighter\"\n"
      "\t\"installdir\"\t\t\"STAR WARS Tie Fighter\"\n}\n");
  // Fatal, because the lines below dereference the parsed result.
  ASSERT_TRUE(top);
  ASSERT_EQ(top->size(), 1u);
  // The text spells this key installdir, so the lookup succeeds only if find ignores case.
  const VdfEntry* dir = top->front().find("InstallDir");
  ASSERT_NE(dir, nullptr);
  EXPECT_EQ(dir->value, "STAR WARS Tie Fighter");
}

}  // namespace
}  // namespace hw::installs
