// Subset list files: line breaks of every kind, trailing spaces, one-character lines, repeated
// names, and the bounds that keep hostile files harmless.

#include "catalogue/subset_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalogue/catalogue_test_support.h"

namespace cratera {
namespace {

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<std::string> want;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
  *out << c.name;
}

class ParseList : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseList, GivesTheNames) {
  EXPECT_EQ(ParseSubsetList(GetParam().text), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseList,
    ::testing::Values(
        ParseCase{"empty", "", {}}, ParseCase{"lf", "Tycho\nPlato\n", {"Tycho", "Plato"}},
        ParseCase{"cr_lf", "Tycho\r\nPlato\r\n", {"Tycho", "Plato"}},
        ParseCase{"lf_cr", "Tycho\n\rPlato\n\r", {"Tycho", "Plato"}},
        ParseCase{"cr_alone", "Tycho\rPlato", {"Tycho", "Plato"}},
        ParseCase{"no_final_break", "Tycho", {"Tycho"}},
        // Two breaks of the same kind are two lines (the empty one names nothing).
        ParseCase{"blank_lines", "\n\nTycho\r\r\n\rPlato", {"Tycho", "Plato"}},
        ParseCase{
            "trailing_spaces_only", "Mare Crisium   \n  Tycho\t\n", {"Mare Crisium", "  Tycho\t"}},
        ParseCase{"one_character_lines", "A\nB \nAb\n", {"Ab"}},
        ParseCase{"repeated_names_once", "Tycho\nPlato\nTycho\nTycho   \n", {"Tycho", "Plato"}},
        ParseCase{"bytes_kept",
                  std::string("Lam\xE9\n\x00\x01z\n", 8),
                  {"Lam\xE9", std::string("\x00\x01z", 3)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseListBounds, LongLinesAreCutAndNamesAreCounted) {
  const std::string longLine(100000, 'x');
  const std::vector<std::string> names = ParseSubsetList(longLine + "\nTycho\n");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].size(), kMaxSubsetNameLength);
  EXPECT_EQ(names[1], "Tycho");
  // A line cut inside a run of blanks loses them as a short line does.
  EXPECT_EQ(ParseSubsetList(std::string(250, 'x') + std::string(100, ' ') + "y\n"),
            std::vector<std::string>{std::string(250, 'x')});

  std::string many;
  for (std::size_t i = 0; i < kMaxSubsetListNames + 50; ++i) many += std::to_string(i + 10) + "\n";
  EXPECT_EQ(ParseSubsetList(many).size(), kMaxSubsetListNames);
}

TEST(ReadListFile, ReadsTheFileUpToItsBound) {
  testing::TempFolder folder;
  folder.write("list.txt", "Tycho\r\nPlato\r\n");
  const auto names = ReadSubsetListFile(folder.path() / "list.txt");
  ASSERT_TRUE(names.has_value());
  EXPECT_EQ(*names, (std::vector<std::string>{"Tycho", "Plato"}));

  // Beyond the bound nothing is read: the name after it is not seen.
  folder.write("huge.txt", "Tycho\n" + std::string(kMaxSubsetListBytes, ' ') + "\nPlato\n");
  const auto bounded = ReadSubsetListFile(folder.path() / "huge.txt");
  ASSERT_TRUE(bounded.has_value());
  EXPECT_EQ(*bounded, std::vector<std::string>{"Tycho"});

  EXPECT_FALSE(ReadSubsetListFile(folder.path() / "missing.txt").has_value());
  EXPECT_FALSE(ReadSubsetListFile(folder.path()).has_value());  // a folder
}

}  // namespace
}  // namespace cratera
