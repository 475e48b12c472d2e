/*
 * Tests the line reader on scripted input, prompting away from a terminal, and the help table
 * against the command words it offers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/line_reader.h"
#include "shell/command_loop.h"
#include "shell/help.h"
#include "test_support.h"

namespace zeb {
namespace {

// Reads lines until read_line reports the end, so each test sees the lines exactly as a caller
// gets them.
std::vector<std::string> read_all(std::string_view script) {
  test::ScriptedInput in(script);
  std::vector<std::string> lines;
  std::string line;
  while (read_line(line)) lines.push_back(line);
  return lines;
}

TEST(LineReader, EndsLinesAtNewlineOrCarriageReturnNewline) {
  // Only \n or \r\n ends a line: the lone \r at the start of \rc\r and the one closing the input
  // stay in the text.
  EXPECT_EQ(read_all("a\r\nb\n\r\n\rc\r"), (std::vector<std::string>{"a", "b", "", "\rc\r"}));
}

TEST(LineReader, CountsALastLineWithoutNewline) {
  EXPECT_EQ(read_all("one\ntwo"), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(read_all(""), std::vector<std::string>{});
}

TEST(LineReader, NulEndsTheLinesText) {
  // The bytes after a NUL up to the newline are dropped, so cd never shows.
  EXPECT_EQ(read_all(std::string("ab\0cd\nef", 8)), (std::vector<std::string>{"ab", "ef"}));
}

TEST(LineReader, ReadsLongLinesWhole) {
  // A line of 1 MiB must come back whole, and the line after it must still be read.
  std::string longest(1 << 20, 'x');
  auto lines = read_all(longest + "\r\nq\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], longest);
}

// Away from a terminal the prompt is written as text and the line reader
// reads the line: the bytes of a piped session.
TEST(LineReader, PromptedLinesAwayFromATerminalWriteThePromptAndReadALine) {
  test::CapturedOutput out;
  test::ScriptedInput in("pdb\ny\n");
  std::string line;
  EXPECT_EQ(read_prompted_line("ZEB> ", line, LineUse::command), LineResult::line);
  EXPECT_EQ(line, "pdb");
  EXPECT_EQ(read_prompted_line("sure (y/)? ", line, LineUse::answer), LineResult::line);
  EXPECT_EQ(line, "y");
  // With the script used up, the third prompt is still written before end_of_input is reported, as
  // the captured text shows.
  EXPECT_EQ(read_prompted_line("ZEB> ", line, LineUse::command), LineResult::end_of_input);
  EXPECT_EQ(out.text(), "ZEB> sure (y/)? ZEB> ");
}

TEST(Help, FindsRowsByNameOrAliasOnly) {
  EXPECT_EQ(find_help_entry("del", help_table, help_rows), 0);
  EXPECT_EQ(find_help_entry("d", help_table, help_rows), 0);
  EXPECT_EQ(find_help_entry("pdb", help_table, help_rows), 1);
  EXPECT_EQ(find_help_entry("h", help_table, help_rows), 4);
  // Lookup is exact: an empty word, find (which the table lacks) and upper-case DEL all give -1.
  EXPECT_EQ(find_help_entry("", help_table, help_rows), -1);
  EXPECT_EQ(find_help_entry("find", help_table, help_rows), -1);
  EXPECT_EQ(find_help_entry("DEL", help_table, help_rows), -1);
}

// The help texts are written by hand; every name and alias they offer must
// still be a command word that runs something.
TEST(Help, NamesOnlyCommandWordsOfTheDispatchTable) {
  for (const HelpEntry& entry : help_table)
    for (const char* word : {entry.name, entry.alias}) {
      if (*word == '\0') continue;
      const CommandWord* command = find_command_word(word);
      EXPECT_TRUE(command != nullptr && command_handler(command->command) != nullptr) << word;
    }
}

TEST(Help, TextsFitTheirFields) {
  // Staying below sizeof leaves room for each text's NUL.
  for (const HelpEntry& entry : help_table) EXPECT_LT(std::strlen(entry.text), sizeof entry.text);
}

}  // namespace
}  // namespace zeb
