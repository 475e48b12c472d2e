/*
 * Tests complete_line against a store that SetUpTestSuite fills once for the suite by writing
 * replay files with the fixture builder and loading each through load_path. The helper `complete`
 * seeds its vector with "stale", so every expectation also shows that old entries are replaced.
 * The tests cover command words, flags, codes after each flag, racer names, help topics, cursor
 * position and words past a command's end. One test runs command_loop on the lines Tab builds,
 * tying completion to what the commands accept.
 */
#include "shell/completion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "db/store.h"
#include "replay/load.h"
#include "replay/load_run.h"
#include "replay_builder.h"
#include "shell/command_loop.h"
#include "tables/commands.h"
#include "test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

Words complete(std::string_view line, std::size_t cursor = std::string_view::npos) {
  Words matches{"stale"};
  // With no cursor given, the cursor sits at the end of the line.
  complete_line(line, cursor == std::string_view::npos ? line.size() : cursor, matches);
  return matches;
}

// A store filled through the real load path from replays made by the fixture builder.
class CompletionStore : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps concurrent runs apart; the folder is removed once loading is done,
    // because the tests read only the store.
    fs::path folder = fs::temp_directory_path() / ("zeb-completion-" + std::to_string(getpid()));
    fs::create_directories(folder);
    reset_db(db, db_size);
    test::CapturedOutput quiet;
    int n = 0;
    auto load = [&](const std::string& racer, const char* track, const char* code,
                    const char* car) {
      fixture::ReplayFields f;
      f.racer = racer;
      f.track_name = track;
      f.track_code = code;
      f.car_name = car;
      f.time = {1, n, 0, 0};  // distinct times: a tie refuses the later racer
      std::string path = (folder / std::to_string(n++)).string();
      fixture::write_replay(path, f);
      load_path(path.c_str());
    };
    // Each of three cars gets rokan2 on BL1 and AS3R and mika on BL1, giving several cells for
    // code and name completion.
    for (const char* car : {"XR GT TURBO", "MRT5", "FZ50"}) {
      load("rokan2", "Blackwood", "BL1", car);
      load("rokan2", "Aston", "AS3R", car);
      load("mika", "Blackwood", "BL1", car);
    }
    // Differs from rokan2 only in case, so the name tests can show both spellings listed
    // separately.
    load("Rokan2", "Fern Bay", "FE2", "LX6");
    load("two words", "Westhill", "WE1", "LX6");
    load("rocket", "Kyoto Ring", "KY1", "LX6");
    // A header holds 32 bytes of name, the record 31: both are "long...x" cut.
    load(std::string(31, 'n') + "a", "South City", "SO1", "LX6");
    load(std::string(31, 'n') + "b", "South City", "SO1", "LX6");
    fs::remove_all(folder);
    // Confirms the loads left a well-formed store before any test relies on it.
    ASSERT_EQ(test::check_store(db), "");
  }
  // Empties the shared store so later suites do not inherit these records.
  static void TearDownTestSuite() { reset_db(db, db_size); }
};

TEST_F(CompletionStore, CommandWordsAtTheStartInAnyCase) {
  // An empty line offers every command word, short forms included, in byte order.
  EXPECT_EQ(complete(""), (Words{"d", "del", "f", "find", "h", "help", "l", "load", "p", "pdb",
                                 "print", "q", "quit"}));
  EXPECT_EQ(complete("p"), (Words{"p", "pdb", "print"}));
  EXPECT_EQ(complete("  PD"), (Words{"pdb"}));
  EXPECT_EQ(complete("qu"), (Words{"quit"}));
  EXPECT_EQ(complete("x"), Words{});
}

TEST_F(CompletionStore, FlagsAsEachCommandAcceptsThem) {
  EXPECT_EQ(complete("pdb "), (Words{"-c", "-car", "-combo", "-cs", "-r", "-racer", "-s",
                                     "-shorttrack", "-t", "-track"}));
  // pdb lower-cases its flag; del compares it exactly.
  EXPECT_EQ(complete("PDB -C"), (Words{"-c", "-car", "-combo", "-cs"}));
  EXPECT_EQ(complete("del -r"), (Words{"-r", "-racer", "-rc", "-rcar", "-rcombo", "-rcs", "-rs",
                                       "-rshorttrack", "-rt", "-rtrack"}));
  // Upper-case -R matches nothing because del compares its flag exactly.
  EXPECT_EQ(complete("d -R"), Words{});
  EXPECT_EQ(complete("d -t"), (Words{"-t", "-track"}));
  EXPECT_EQ(complete("del ").size(), 18u);
}

TEST_F(CompletionStore, CodesForEachParameterOfAFlag) {
  EXPECT_EQ(complete("pdb -t "), (Words{"as", "bl", "fe", "ky", "so", "we"}));
  EXPECT_EQ(complete("pdb -TRACK B"), (Words{"bl"}));
  EXPECT_EQ(complete("pdb -c x"), (Words{"xfg", "xfr", "xrg", "xrr", "xrt"}));
  EXPECT_EQ(complete("pdb -s fe7"), (Words{"fe7r"}));
  EXPECT_EQ(complete("pdb -shorttrack W"), (Words{"we1", "we1r"}));
  EXPECT_EQ(complete("pdb -cs XR"), (Words{"xrg", "xrr", "xrt"}));
  EXPECT_EQ(complete("pdb -combo xrt Bl"), (Words{"bl1", "bl1r", "bl2", "bl2r"}));
  EXPECT_EQ(complete("del -cs m"), (Words{"mrt"}));
  EXPECT_EQ(complete("del -cs mrt ky"), (Words{"ky1", "ky1r", "ky2", "ky2r", "ky3", "ky3r"}));
  EXPECT_EQ(complete("del -rt x a"), (Words{"as"}));
  EXPECT_EQ(complete("del -rc x f"), (Words{"fo8", "fox", "fxo", "fxr", "fz5", "fzr"}));
  EXPECT_EQ(complete("del -rshorttrack x we"), (Words{"we1", "we1r"}));
  EXPECT_EQ(complete("del -rcs x u"), (Words{"uf1", "ufr"}));
  EXPECT_EQ(complete("del -rcombo x uf1 w"), (Words{"we1", "we1r"}));
  EXPECT_EQ(complete("pdb -s ").size(), 49u);  // every layout of the table, fe7r too
}

// Tab and the commands read the same flags: the words Tab offers after each
// flag run the command (a del question answered no); one word fewer or more
// is the command's error.
TEST_F(CompletionStore, WordsOfferedAfterAFlagRunTheCommand) {
  // The line is followed by "n" to answer a del question with no; command_loop runs until the
  // script is used up.
  auto run = [](const std::string& line) {
    test::CapturedOutput out;
    test::ScriptedInput in(line + "\nn\n");
    command_loop();
    return out.text();
  };
  for (auto [command, flags] : {std::pair{"pdb ", pdb_flags}, {"del ", del_flags}})
    for (const CommandFlag& flag : flags.rows) {
      // `fewer` keeps the line as it was before its last offered word, to test the too-few error.
      std::string line = command + std::string(flag.long_form), fewer;
      EXPECT_EQ(complete(line), Words{std::string(flag.long_form)});
      for (int i = 0; i < flag.word_count(); ++i) {
        Words offered = complete(line + " ");
        ASSERT_FALSE(offered.empty()) << line;
        fewer = line;
        line += " " + offered.back();
      }
      std::string ran = run(line);
      for (const char* error : {"syntax", "valid", "expects"})
        EXPECT_EQ(ran.find(error), std::string::npos) << line << "\n" << ran;
      EXPECT_NE(run(line + " x").find("syntax"), std::string::npos) << line;
      if (flag.word_count() > 1)
        EXPECT_NE(run(fewer).find(flag.too_few.empty() ? "syntax" : flag.too_few),
                  std::string::npos)
            << fewer;
    }
}

TEST_F(CompletionStore, RacerNamesExactCaseEachOnce) {
  std::string cut(31, 'n');
  // Byte order puts "Rokan2" before "mika", and the 31-byte cut name before "rocket"; the two long
  // racers appear once.
  EXPECT_EQ(complete("find "), (Words{"Rokan2", "mika", cut, "rocket", "rokan2"}));
  EXPECT_EQ(complete("f ro"), (Words{"rocket", "rokan2"}));
  EXPECT_EQ(complete("find R"), (Words{"Rokan2"}));
  EXPECT_EQ(complete("find n"), (Words{cut}));
  EXPECT_EQ(complete("find two"), Words{});  // "two words" would be split at its blank
  for (const char* line : {"pdb -r ro", "PDB -RACER ro", "del -r ro", "d -racer ro", "del -rt ro",
                           "del -rc ro", "del -rs ro", "del -rcs ro", "del -rcombo ro"})
    EXPECT_EQ(complete(line), (Words{"rocket", "rokan2"})) << line;
  // -t takes a track code, so racer names are not offered there.
  EXPECT_EQ(complete("del -t ro"), Words{});
  EXPECT_EQ(complete("del -R ro"), Words{});
}

TEST_F(CompletionStore, HelpTopics) {
  EXPECT_EQ(complete("help "), (Words{"d", "del", "h", "help", "l", "load", "p", "pdb", "print"}));
  EXPECT_EQ(complete("h P"), (Words{"p", "pdb", "print"}));
}

TEST_F(CompletionStore, NothingBeyondTheWordsACommandTakes) {
  for (const char* line :
       {"find rokan2 ", "f a b", "pdb -t bl ", "pdb -cs xrt bl1 ", "pdb -r rokan2 ",
        "del -rcs a mrt bl1 ", "del -r rokan2 ", "del -rt rokan2 bl ", "help del ", "q ", "print ",
        "pdb -x ", "del -T ", "zzz ", "l a b", "pdb -t bl xrt 1 2 3 4 5 6 7 8 "})
    EXPECT_EQ(complete(line), Words{}) << line;
}

TEST_F(CompletionStore, TheWordEndsAtTheCursor) {
  // Only the text before position 7, "ro", is completed; " xyz" after the cursor is ignored.
  EXPECT_EQ(complete("find ro xyz", 7), (Words{"rocket", "rokan2"}));
  EXPECT_EQ(complete("pdb -t bl", 0), complete(""));
  // Position 6 ends the word "-t", so pdb's flags matching it are offered.
  EXPECT_EQ(complete("pdb -t bl", 6), (Words{"-t", "-track"}));
  EXPECT_EQ(complete("pd", 1000), (Words{"pdb"}));                // past the end: the whole line
  EXPECT_EQ(complete(std::string_view("find \0r", 7)), Words{});  // the loop stops at a NUL
}

}  // namespace
}  // namespace zeb
