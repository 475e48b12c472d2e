/*
 * Unit tests for the lookup tables: track, car and layout lookups by code or long name, splitting
 * a command line into words, exact text comparison, ASCII case change, and layout codes read from
 * a replay header. The lookups by code are seen to lower the word they are given in place, so the
 * tests pass the buffer of a string they own.
 */
#include "tables/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/load.h"
#include "shell/command_loop.h"
#include "tables/text.h"

namespace zeb {
namespace {

// Each helper takes its word by value, so the in-place lowering changes only the copy.
int track_of(std::string word) { return track_index_by_code(word.data()); }
int car_of(std::string word) { return car_index_by_code(word.data()); }
int short_track_of(std::string word, int track) {
  return short_track_index_by_code(word.data(), track);
}

TEST(Tables, CodeLookupsIgnoreCaseAndLowerTheWord) {
  std::string word = "BL";
  EXPECT_EQ(track_index_by_code(word.data()), 1);
  EXPECT_EQ(word, "bl");
  EXPECT_EQ(track_of("Bl"), 1);
  EXPECT_EQ(track_of("Blackwood"), -1);
  EXPECT_EQ(track_of(""), -1);
  EXPECT_EQ(car_of("XRT"), 18);
  EXPECT_EQ(car_of("fxo"), 3);
  EXPECT_EQ(car_of("fxr"), 4);
  EXPECT_EQ(car_of("xr"), -1);
  EXPECT_EQ(short_track_of("FE7R", 2), 12);
  EXPECT_EQ(short_track_of("fe7", 2), -1);
  EXPECT_EQ(short_track_of("we1r", 5), 1);
  EXPECT_EQ(short_track_of("we2", 5), -1);
  EXPECT_EQ(short_track_of("", 5), -1);
}

TEST(Tables, LongNamesMatchExactly) {
  EXPECT_EQ(car_index_by_long_name("FXO TURBO"), 3);
  EXPECT_EQ(car_index_by_long_name("RA"), 10);
  EXPECT_EQ(car_index_by_long_name("xr gt turbo"), -1);
  EXPECT_EQ(track_index_by_long_name("Fern Bay"), 2);
  EXPECT_EQ(track_index_by_long_name("fern bay"), -1);
  EXPECT_EQ(track_index_by_long_name("Fern Bay "), -1);
}

TEST(Tables, ShortTrackWordTakesTheTrackFromItsFirstTwoLetters) {
  auto resolve = [](std::string word) {
    ShortTrackRef ref = resolve_short_track(word.data());
    // An unresolved reference is turned into track -1 so that it compares as a pair; short_track
    // is then expected to be -1 as well.
    return std::pair{ref.resolved() ? ref.track : -1, ref.short_track};
  };
  EXPECT_EQ(resolve("BL1R"), std::pair(1, 2));
  EXPECT_EQ(resolve("bl2r"), std::pair(1, 3));
  EXPECT_EQ(resolve("fe7r"), std::pair(2, 12));
  EXPECT_EQ(resolve("WE1R"), std::pair(5, 1));
  EXPECT_EQ(resolve("as"), std::pair(-1, -1));
  EXPECT_EQ(resolve("fe7"), std::pair(-1, -1));
  EXPECT_EQ(resolve("x"), std::pair(-1, -1));
  std::string word = "KY2R";
  resolve_short_track(word.data());
  EXPECT_EQ(word, "ky2r");
}

std::vector<std::string> split(std::string line, int* count_out = nullptr) {
  char* words[max_words + 1];
  // Every slot starts as a non-null pointer that is never a word, so the check below proves
  // split_words itself wrote the null after the last word.
  for (char*& w : words) w = reinterpret_cast<char*>(1);  // a stale value, never a word
  int count = split_words(line.data(), words, max_words);
  if (count_out) *count_out = count;
  std::vector<std::string> result(words, words + count);
  // The null after the last word is checked only below max_words; a full line fills every slot
  // that split_words was told to fill.
  if (count < max_words) EXPECT_EQ(words[count], nullptr);
  return result;
}

TEST(SplitWords, BlanksSeparateAndSurroundWords) {
  EXPECT_EQ(split("   pdb    -t   as  "), (std::vector<std::string>{"pdb", "-t", "as"}));
  EXPECT_EQ(split(""), std::vector<std::string>{});
  EXPECT_EQ(split("   "), std::vector<std::string>{});
}

TEST(SplitWords, OnlyTheBlankSeparates) {
  EXPECT_EQ(split("\tpdb a\rb"), (std::vector<std::string>{"\tpdb", "a\rb"}));
}

TEST(SplitWords, StopsAtTenWords) {
  int count = 0;
  // Twelve words are given but only ten are kept, so the last one kept is "10" and the rest are
  // dropped.
  auto words = split("1 2 3 4 5 6 7 8 9 10 11 12", &count);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(words.back(), "10");
}

TEST(Tables, TextsEqualIsExact) {
  EXPECT_TRUE(texts_equal("", ""));
  EXPECT_TRUE(texts_equal("abc", "abc"));
  EXPECT_FALSE(texts_equal("abc", "ABC"));
  EXPECT_FALSE(texts_equal("abc", "abcd"));
}

TEST(Tables, LetterCaseChangesOnlyAsciiLetters) {
  // The bytes 0x80 and 0xff lie outside ASCII and must come through both case changes unchanged.
  std::string text = "aZ09 _\x80\xff";
  EXPECT_EQ(std::string(upper_text(text.data())), "AZ09 _\x80\xff");
  EXPECT_EQ(std::string(lower_text(text.data())), "az09 _\x80\xff");
  std::string empty;
  EXPECT_EQ(std::string(lower_text(empty.data())), "");
}

TEST(Tables, LayoutCountsPerTrack) {
  // These counts add up to 49 layouts, which is the total the replay-code test below walks.
  const int expected[track_count] = {14, 4, 13, 6, 10, 2};
  for (int t = 0; t < track_count; ++t) EXPECT_EQ(short_track_count(t), expected[t]);
}

// Every layout code a replay can carry lands on the slot of the same code in
// lower case, and only fe7r is out of reach.
TEST(Tables, ReplayCodesMatchTheLayoutTable) {
  int reachable = 0;
  for (int t = 0; t < track_count; ++t)
    for (int s = 0; s < short_track_count(t); ++s) {
      SprHeader header{};
      std::string code = ShortTrackTable[t][s];
      upper_text(code.data());
      // The code goes in upper case into the zeroed header, starting at byte 24.
      std::copy(code.begin(), code.end(), reinterpret_cast<char*>(&header) + 24);
      int index = short_track_from_code(header);
      if (code == "FE7R") {
        EXPECT_EQ(index, -1);
      } else {
        EXPECT_EQ(index, s) << code;
        ++reachable;
      }
    }
  // That is 49 layouts less fe7r, which no header code reaches.
  EXPECT_EQ(reachable, 48);
}

}  // namespace
}  // namespace zeb
