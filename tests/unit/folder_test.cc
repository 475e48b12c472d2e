#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "console/interrupt.h"
#include "console/line_reader.h"
#include "console/output.h"
#include "db/listing.h"
#include "db/store.h"
#include "folder_tree.h"
#include "folders/folder_walk.h"
#include "replay/folder_load.h"
#include "replay/load.h"
#include "replay/load_ahead.h"
#include "replay/load_run.h"
#include "replay_builder.h"
#include "shell/command_loop.h"
#include "shell/startup.h"
#include "test_support.h"

namespace zeb {
namespace {

using test::FolderTree;

TEST(Folder, ReplayNamesEndInSprInAnyCase) {
  for (const char* name : {"a.spr", "A.SPR", "b.Spr", "x.sPR", ".spr", "a b.spr", "x.spr.spr"})
    EXPECT_TRUE(is_replay_name(name)) << name;
  for (const char* name : {"", "spr", "a.sp", "a.sprx", "aspr", "a.s pr", "a,spr", "a.spr "})
    EXPECT_FALSE(is_replay_name(name)) << name;
}

TEST(Folder, JoinedTextsCompareAsUnsignedBytes) {
  EXPECT_TRUE(joined_before("r/", "a.spr", "r/a/", "x.spr"));  // "." before "/"
  EXPECT_FALSE(joined_before("r/a/", "x.spr", "r/", "a.spr"));
  EXPECT_TRUE(joined_before("", "z", "", "\xe9"));    // bytes above 127 after ASCII
  EXPECT_FALSE(joined_before("a/", "b", "a", "/b"));  // equal texts
  EXPECT_TRUE(joined_before("a", "", "a/", ""));      // a prefix comes first
  // Against plain string order over random splits of random texts.
  std::mt19937 random(3);
  const std::string alphabet = "./a\xe9\x01Z";
  auto text = [&] {
    std::string s(random() % 6, ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string a = text(), b = text();
    std::size_t ca = random() % (a.size() + 1), cb = random() % (b.size() + 1);
    bool expected = std::string_view(a) < std::string_view(b);
    EXPECT_EQ(joined_before(std::string_view(a).substr(0, ca), std::string_view(a).substr(ca),
                            std::string_view(b).substr(0, cb), std::string_view(b).substr(cb)),
              expected)
        << a << " " << b;
  }
}

// The word as typed, then the system's separator ("/", or "\\" on Windows)
// between every folder below it.
TEST(Folder, FullPathsHaveOneSeparatorAfterTheWord) {
  auto sep = [](std::string text) {
    std::replace(text.begin(), text.end(), '|', path_separator);
    return text;
  };
  std::string out;
  join_path(out, "r", "", "a.spr");
  EXPECT_EQ(out, sep("r|a.spr"));
  join_path(out, "r/", "", "a.spr");
  EXPECT_EQ(out, "r/a.spr");
  join_path(out, "./r", "a/", "x.spr");
  EXPECT_EQ(out, sep("./r|a|x.spr"));
  join_path(out, "/", "b/", "y.spr");
  EXPECT_EQ(out, sep("/b|y.spr"));
  join_path(out, "r//", "", "a.spr");  // the word stays as typed
  EXPECT_EQ(out, "r//a.spr");
  join_path(out, sep("r|"), "c/d/", "a.spr");
  EXPECT_EQ(out, sep("r|c|d|a.spr"));
}

// Ctrl-C between two files: the walk stops there, the summary has the
// counts so far, the store holds exactly what was filed, and the key press
// is used up. The key press comes with the first block of output that leaves.
std::string seen_output;
void interrupting_writer(const char* data, std::size_t size) {
  if (seen_output.empty()) interrupt_flag = 1;
  seen_output.append(data, size);
}

TEST_F(FolderTree, CtrlCStopsTheWalkBetweenTwoFiles) {
  reset_db(db, db_size);
  fixture::ReplayFields f;
  const char* codes[] = {"BL1", "BL2", "BL1R", "BL2R"};
  for (int i = 0; i < 1200; ++i) {
    f.racer = "racer" + std::to_string(i % 150);
    f.track_code = codes[i / 150 % 4];
    f.time = {1, i % 60, 0, 0};
    fixture::write_replay(
        top + "/a_long_name_so_that_output_fills_a_block_" + std::to_string(i) + ".spr", f);
  }
  seen_output.clear();
  set_output_writer(interrupting_writer);
  load_folder(top);
  set_output_writer(nullptr);
  std::size_t at = seen_output.rfind("\t" + top + ": ");
  ASSERT_NE(at, std::string::npos);
  int found = 0, filed = 0;
  ASSERT_EQ(std::sscanf(seen_output.c_str() + at + top.size() + 3, "%d replay files, %d filed",
                        &found, &filed),
            2);
  EXPECT_GT(found, 0);
  EXPECT_LT(found, 1200);
  int entries = 0;
  for (int s = 0; s < 4; ++s) entries += entry_count(cell_of(db, 1, 18, s));
  EXPECT_EQ(entries, filed);
  EXPECT_FALSE(interrupt_pending());
  reset_db(db, db_size);
}

// A Ctrl-C that comes while a start-up argument loads (here: while its error
// message is written) is that argument's; the folder after it loads whole.
void interrupt_at_first_output(const char* data, std::size_t size) {
  if (seen_output.empty()) interrupt_flag = 1;
  seen_output.append(data, size);
}

TEST_F(FolderTree, CtrlCDuringOneStartUpArgumentLeavesTheNextWhole) {
  reset_db(db, db_size);
  for (int i = 0; i < 20; ++i) file("r" + std::to_string(i) + ".spr");
  std::string missing(70000, 'x');  // its message is longer than the output buffer
  const std::string arguments[] = {"zeb", missing, top};
  seen_output.clear();
  set_output_writer(interrupt_at_first_output);
  load_arguments(arguments);
  set_output_writer(nullptr);
  EXPECT_NE(seen_output.find("\tError opening file: xxx"), std::string::npos);
  EXPECT_NE(seen_output.find("\t" + top + ": 20 replay files, "), std::string::npos);
  EXPECT_FALSE(interrupt_pending());
  reset_db(db, db_size);
}

// Start-up arguments, a script's load lines read ahead and a folder load go
// through one load loop: the same store, each file's messages as the others
// write them, the folder's summary after them. At a terminal, a folder
// load shows the problem files alone.
TEST_F(FolderTree, EveryRoadLoadsAsTheOthers) {
  fixture::ReplayFields f;
  std::vector<std::string> paths{"zeb"};
  std::string script, in = top + path_separator;  // as a folder load joins its paths
  for (int i = 0; i < 25; ++i) {
    f.racer = "r" + std::to_string(i % 7);
    f.time = {1, 20 + i % 13, i, 0};
    f.track_code = i % 11 == 5 ? "ZZ9" : "BL1";  // not in the tables
    paths.push_back(in + std::to_string(10 + i) + ".spr");
    i < 24 ? fixture::write_replay(paths.back(), f) : file("34.spr");  // not a replay
    script += "l " + paths.back() + "\n";
  }
  auto road = [](auto load) {
    reset_db(db, db_size);
    test::CapturedOutput out;
    load();
    std::string text = out.text();
    list_all(db, db_size);
    return std::pair{text, out.text()};
  };
  auto [messages, store] = road([&] { load_arguments(paths); });
  auto [folder, folder_store] = road([&] { load_folder(top); });
  EXPECT_EQ(folder, messages + "\t" + top + ": 25 replay files, 9 filed\n");
  EXPECT_EQ(folder_store, store);
  auto [lines, lines_store] = road([&] {
    test::ScriptedInput input(script);
    set_input_observer(read_ahead_loads);
    command_loop();
    stop_reading_ahead();
    set_input_observer(nullptr);
  });
  for (std::size_t at; (at = lines.find("ZEB> ")) != std::string::npos;) lines.erase(at, 5);
  EXPECT_EQ(lines, messages);
  EXPECT_EQ(lines_store, store);
  choose_load_reporting(LoadReporting::at_terminal);
  auto [quiet, quiet_store] = road([&] { load_folder(top); });
  choose_load_reporting(LoadReporting::every_message);
  // A slow machine may have drawn the progress line: it is taken off again.
  for (std::size_t at; (at = quiet.find("\r\033[K")) != std::string::npos;) quiet.erase(at, 4);
  for (std::size_t at; (at = quiet.find("  loading ")) != std::string::npos;)
    quiet.erase(at, quiet.find('\t', at) - at);
  const std::string unknown =
      "loaded!\n\tnot added to the database (unknown track, car or short track)\n";
  EXPECT_EQ(quiet, "\t" + in + "15.spr " + unknown + "\t" + in + "26.spr " + unknown + "\t" + in +
                       "34.spr not loaded (this is not a hotlap file)\n\t" + top +
                       ": 25 replay files, 9 filed\n");
  EXPECT_EQ(quiet_store, store);
  reset_db(db, db_size);
}

}  // namespace
}  // namespace zeb
