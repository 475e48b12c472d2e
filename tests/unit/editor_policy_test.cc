#include "console/editor_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace zeb {
namespace {

using Words = std::vector<std::string>;

TEST(EditorPolicy, CountsOneCellACharacter) {
  const std::pair<std::string_view, std::size_t> texts[] = {
      {"", 0}, {"ZEB> ", 5}, {"S\xc3\xb6ren", 5}, {"\xe2\x82\xac", 1}, {"\xf0\x9f\x8f\x81 go", 4}};
  for (auto [text, cells] : texts) EXPECT_EQ(utf8_cells(text), cells) << text;
}

// Back from the cursor across rows 10 cells wide, never before the first
// cell: so many cells, or to the start of a row so many rows up.
TEST(EditorPolicy, CountsCellsBackAcrossRows) {
  using Stretch = std::tuple<long, long, long>;  // column, row, cells to the cursor's row's end
  ScreenCell cursor = {4, 2};
  const std::pair<ScreenStretch, Stretch> cases[] = {
      {stretch_back(cursor, 10, 0), {4, 2, 6}},

      {stretch_back(cursor, 10, 5), {9, 1, 11}},

      {stretch_back(cursor, 10, 99), {0, 0, 30}},
      {stretch_from_rows_above(cursor, 10, 0), {0, 2, 10}},
      {stretch_from_rows_above(cursor, 10, 1), {0, 1, 20}},
      {stretch_from_rows_above(cursor, 10, 5), {0, 0, 30}},
  };
  for (auto [got, expected] : cases)
    EXPECT_EQ(Stretch(got.start.column, got.start.row, got.cells), expected);
}

// What the first Tab puts in place of the word: as far as the matches
// agree, a blank after a single match unless it is a folder.
TEST(EditorPolicy, CompletesAsFarAsTheMatchesAgree) {
  struct Case {
    Words matches;
    std::string_view word, marks, expected;
  };
  const Case cases[] = {
      {{"rokan2"}, "ro", "/", "rokan2 "},        {{"rokan2", "rocket"}, "ro", "/", ""},
      {{"rokan2", "rokan3"}, "r", "/", "rokan"}, {{"bl1"}, "BL", "/", "bl1 "},

      {{"replays/"}, "rep", "/", "replays/"},    {{"replays/"}, "replays/", "/", ""},
      {{"replays\\"}, "rep", "/", "replays\\ "}, {{"replays\\"}, "rep", "/\\", "replays\\"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(completion_of(c.matches, c.word, c.marks), c.expected) << c.matches[0] << c.word;
}

// The Tab after a Tab that left the line as it is lists, unless one match
// (asked only then); a change of text or cursor, or another key, starts over.
TEST(EditorPolicy, ListsOnTheTabAfterATabThatLeftTheLine) {
  TabPresses presses;
  std::size_t asked = 0;
  auto matches = [&asked](std::size_t n) { return [&asked, n] { return ++asked, n; }; };
  EXPECT_FALSE(presses.lists("pdb r", 5, matches(2)));
  presses.left("pdb ro", 6);
  EXPECT_TRUE(presses.lists("pdb ro", 6, matches(2)));
  EXPECT_FALSE(presses.lists("pdb ro", 6, matches(1)));
  EXPECT_FALSE(presses.lists("pdb ro", 5, matches(2)));
  EXPECT_FALSE(presses.lists("pdb rok", 6, matches(2)));
  EXPECT_EQ(asked, 2u);
  presses.forget();
  EXPECT_FALSE(presses.lists("pdb ro", 6, matches(2)));
}

// Columns read down, each match once, the typed folder left out, padded by
// cells; the last column never reaches the edge.
TEST(EditorPolicy, ListsMatchesInColumnsReadDown) {
  const Words letters = {"d", "a", "c", "b", "e", "a"};
  EXPECT_EQ(matches_in_columns(letters, 0, 80), "\na  b  c  d  e\n");
  EXPECT_EQ(matches_in_columns(letters, 0, 10), "\na  c  e\nb  d\n");
  EXPECT_EQ(matches_in_columns(letters, 0, 9), "\na  d\nb  e\nc\n");
  const Words paths = {"r\\x.spr", "r\\\xc3\xbc.spr", "r\\long.spr", "r\\\xc3\xa9.spr"};
  std::size_t typed_folder = typed_folder_size("r\\", "/\\");
  EXPECT_EQ(matches_in_columns(paths, typed_folder, 41),
            "\nlong.spr  x.spr     \xc3\xa9.spr     \xc3\xbc.spr\n");
}

}  // namespace
}  // namespace zeb
