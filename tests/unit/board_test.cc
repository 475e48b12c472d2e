#include "board/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_files.h"
#include "board/page_text.h"
#include "board/pages.h"
#include "board/sectors.h"
#include "board/sha256.h"
#include "delete/primitives.h"
#include "folder_tree.h"
#include "replay/load.h"
#include "test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

std::string html(std::string_view bytes) {
  std::string out;
  append_html(out, bytes);
  return out;
}
std::string json(std::string_view bytes) {
  std::string out;
  append_json(out, bytes);
  return out;
}

TEST(BoardText, HostileNamesBecomeText) {
  EXPECT_EQ(html("<script>alert(1)</script>"), "&lt;script&gt;alert(1)&lt;/script&gt;");
  EXPECT_EQ(html("\"><img src=x onerror='a'>&"),
            "&quot;&gt;&lt;img src=x onerror=&#39;a&#39;&gt;&amp;");
  EXPECT_EQ(html("a\x01\x1f\x7f"), "a\u2401\u241f\u2421");  // controls show as their pictures
  EXPECT_EQ(json("\"\\</x>\n\x01"), "\"\\\"\\\\</x>\\u000a\\u0001\"");
}

// An overlay carries its entries as data inside the page: no name can end
// the block, and a time's own text goes along only where it is not the lap
// time written out.
TEST(BoardText, OverlayEntriesAsData) {
  std::vector<LapRecord> cell(cell_size);
  for (LapRecord& slot : cell) init_record(slot);
  cell[0] = test::make_record("</script><!--&\"'", 80000);
  cell[1] = test::make_record("b", 80100);
  std::strcpy(cell[1].slaptime, "00:80.100");
  std::string page;
  write_overlay_page(page, {"t", 1}, {0, 0, 0}, cell);
  EXPECT_NE(page.find(R"(>[["\u003c/script\u003e\u003c!--\u0026\u0022\u0027",80000,"wheel",0],)"
                      R"(["b",80100,"wheel",0,"00:80.100"]]</script>)"),
            std::string::npos)
      << page.substr(page.find("id=\"rows\""), 140);
}

TEST(BoardText, BytesReadAsWindows1252) {
  EXPECT_EQ(html("\x80\xe9\x9f\xff"), "\u20ac\u00e9\u0178\u00ff");
  EXPECT_EQ(json("\x80\x81\x8a"), "\"\u20ac\u0081\u0160\"");  // 0x81 is undefined: kept as U+0081
  std::string utf8;
  append_html_utf8(utf8, "caf\xc3\xa9 <b>");
  EXPECT_EQ(utf8, "caf\xc3\xa9 &lt;b&gt;");
  // A title that is not UTF-8 (a stray, an overlong form, a surrogate, one
  // cut short) is read as Windows-1252 as a whole.
  EXPECT_EQ(utf8_or_windows_1252("caf\xc3\xa9 \xf0\x9f\x8f\x81"), "caf\xc3\xa9 \xf0\x9f\x8f\x81");
  EXPECT_EQ(utf8_or_windows_1252("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
  for (const char* wrong : {"\xc0\xaf", "\xed\xa0\x80", "\xe2\x82", "\xf4\x90\x80\x80"})
    EXPECT_NE(utf8_or_windows_1252(wrong), wrong) << wrong;
}

TEST(BoardText, TimesAndNumbers) {
  std::string out;
  append_time(out, 82987);
  out += ' ';
  append_time(out, 5007);
  out += ' ';
  append_time(out, 3600000 + 1);
  out += ' ';
  append_number(out, -12);
  EXPECT_EQ(out, "1:22.987 5.007 60:00.001 -12");
  // File times in UTC: either side of 1970, a leap day, the last second of
  // year 9999; unknown and later times give nothing.
  out.clear();
  for (std::int64_t t : {0ll, -1ll, 951782400ll, 1781136000ll + 86399, 253402300799ll}) {
    EXPECT_TRUE(append_utc_time(out, t));
    out += ' ';
  }
  EXPECT_EQ(out,
            "1970-01-01T00:00:00Z 1969-12-31T23:59:59Z 2000-02-29T00:00:00Z "
            "2026-06-11T23:59:59Z 9999-12-31T23:59:59Z ");
  EXPECT_FALSE(append_utc_time(out, no_file_time));
  EXPECT_FALSE(append_utc_time(out, 253402300800));
  EXPECT_FALSE(append_utc_time(out, -62167219201));
  EXPECT_EQ(out.size(), 5 * 21u);
}

TEST(BoardText, PolicyHashes) {
  EXPECT_EQ(csp_hash(""), "sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
  EXPECT_EQ(csp_hash("abc"), "sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  EXPECT_EQ(csp_hash(std::string(1000, 'a')),
            "sha256-Qe3s5C1j6Nm/UVqbppMuHCDLyfWl0TRkWttdsblzfqM=");
}

using test::with_splits;

TEST(Sectors, FromSplitsAndTheLapTime) {
  Sectors s =
      sectors_of(with_splits("a", 82987, 3, {{0, 28, 50, 0}, {0, 57, 10, 5}, {1, 22, 98, 7}}));
  ASSERT_EQ(s.count, 3);
  EXPECT_EQ(s.ms[0], 28500);
  EXPECT_EQ(s.ms[1], 28605);
  EXPECT_EQ(s.ms[2], 25882);
  EXPECT_EQ(s.split_count, 2);
  EXPECT_EQ(s.splits[1], 57105);
  EXPECT_EQ(sectors_of(with_splits("a", 1, 1, {{1, 0, 0, 1}})).count, 1);
}

TEST(Sectors, UnknownRatherThanWrong) {
  // A split that does not read as a time: seconds above 59, hundredths
  // above 99, thousandths above 9; one not later than the one before; the
  // lap time itself not later than the last split; no splits at all.
  for (auto bad : {std::array<std::uint8_t, 4>{0, 60, 0, 0}, {0, 10, 100, 0}, {0, 10, 0, 10}})
    EXPECT_EQ(sectors_of(with_splits("a", 90000, 2, {bad, {1, 30, 0, 0}})).count, 0);
  EXPECT_EQ(
      sectors_of(with_splits("a", 90000, 3, {{0, 30, 0, 0}, {0, 30, 0, 0}, {1, 30, 0, 0}})).count,
      0);
  EXPECT_EQ(sectors_of(with_splits("a", 90000, 2, {{1, 40, 0, 0}, {1, 30, 0, 0}})).count, 0);
  EXPECT_EQ(sectors_of(with_splits("a", 90000, 2, {{0, 0, 0, 0}, {1, 30, 0, 0}})).count, 0);
  EXPECT_EQ(sectors_of(with_splits("a", 90000, 0, {})).count, 0);
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> files_below(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) names.insert(fs::relative(e.path(), dir).generic_string());
  return names;
}

// A folder of its own for each test.
// The board lets its folder go before the folder is removed (Windows keeps
// a folder that holds an open file).
class Board : public test::FolderTree {
 protected:
  void TearDown() override {
    close_board();
    FolderTree::TearDown();
  }
};

TEST_F(Board, WritesOnlyItsOwnFilesAndRemovesEmptiedRankings) {
  fs::path dir = top;
  std::ofstream(dir / "mine.txt") << "not the board's";
  reset_db(db, db_size);
  test::CapturedOutput quiet;
  std::string reason;
  ASSERT_TRUE(open_board((dir / "site").string(), "t", reason)) << reason;
  std::ofstream(dir / "site" / "notes.html") << "kept";
  // Names that would leave the folder or clash as file names.
  for (const char* racer : {"../../x", "CON", "a/b", "Ab", "aB", "<script>alert(1)</script>"})
    offer_to_cell(cell_of(db, 1, 18, 0), test::make_record(racer, 80000 + 100 * racer[0]));
  offer_to_cell(cell_of(db, 0, 3, 9), test::make_record("solo", 125000, "AS3R", "FXO TURBO"));
  write_whole_board();

  std::set<std::string> files = files_below(dir);
  EXPECT_TRUE(files.count("mine.txt") && files.count("site/notes.html"));
  for (const char* name :
       {"site/index.html", "site/names.js", "site/board.json", "site/version.txt",
        "site/version.js", "site/board.js", "site/bl1-xrt.html", "site/as3r-fxo.html",
        "site/overlay/bl1-xrt.html", "site/overlay/as3r-fxo.html"})
    EXPECT_TRUE(files.count(name)) << name;
  for (const std::string& name : files)
    EXPECT_TRUE(name == "mine.txt" || name == "site/notes.html" || name.find("/racers/") == 4 ||
                name.find("/overlay/") == 4 || name.find('/', 5) == std::string::npos)
        << name;
  EXPECT_TRUE(files.count("site/" + std::string(board_lock_name)));
  EXPECT_EQ(files.size(), 2u + 10u + 256u + 1u);
  std::string page = read_text(dir / "site" / "bl1-xrt.html");
  EXPECT_EQ(page.find("<script>alert"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  std::string version = read_text(dir / "site" / "version.txt");

  // del empties a ranking: its page and its overlay go, everything else stays
  // (the pages' script, removed meanwhile, is written again).
  fs::remove(dir / "site" / "board.js");
  delete_combo(db, 0, 3, 9, db_size);
  write_board_changes();
  files = files_below(dir);
  EXPECT_TRUE(files.count("site/board.js"));
  EXPECT_FALSE(files.count("site/as3r-fxo.html") || files.count("site/overlay/as3r-fxo.html"));
  EXPECT_TRUE(files.count("site/notes.html") && files.count("site/bl1-xrt.html"));
  EXPECT_EQ(std::stoi(read_text(dir / "site" / "version.txt")), std::stoi(version) + 1);
  EXPECT_EQ(read_text(dir / "site" / "board.json").find("as3r"), std::string::npos);
}

void write_page(const BoardFolder& folder, const char* page, const std::string& text) {
  BoardFile file;
  std::string reason;
  ASSERT_TRUE(file.open(folder, page, reason)) << reason;
  ASSERT_TRUE(file.write(text.data(), text.size(), reason) && file.put_in_place(reason)) << reason;
}

// A link planted as a page's spare is removed, not written through; what a
// killed zeb left, and spares of pages that are gone, go at the next start.
TEST_F(Board, APageIsNeverWrittenThroughAPlantedSpare) {
  fs::path site = fs::path(top) / "site", outside = fs::path(top) / "outside.txt";
  std::ofstream(outside) << "outside";
  BoardFolder folder;
  std::string reason;
  ASSERT_EQ(folder.open(site.string(), reason), BoardFolder::Opened::ok) << reason;
  bool remade = false;
  ASSERT_TRUE(folder.prepare(remade, reason)) << reason;
  std::error_code no_links;  // a system without links plants a copy
  fs::create_symlink(outside, site / ".index.html.zeb-spare", no_links);
  if (no_links) fs::copy_file(outside, site / ".index.html.zeb-spare");
  write_page(folder, "index.html", "a longer first page\n");
  write_page(folder, "index.html", "second\n");
  write_page(folder, "index.html", "page\n");  // over the first page, where its file is kept
  EXPECT_EQ(read_text(site / "index.html"), "page\n");
  EXPECT_EQ(read_text(outside), "outside");
  std::ofstream(site / ".board.json.1.zeb-new") << "left by a killed zeb";
  std::ofstream(site / ".gone.html.zeb-spare") << "a page that went";
  // Another BoardFolder on the same folder finds it taken; the first holds on.
  BoardFolder second;
  EXPECT_EQ(second.open(site.string(), reason), BoardFolder::Opened::taken);
  folder.close();
  ASSERT_EQ(second.open(site.string(), reason), BoardFolder::Opened::ok) << reason;
  ASSERT_TRUE(second.prepare(remade, reason)) << reason;
  EXPECT_FALSE(fs::exists(site / ".board.json.1.zeb-new") ||
               fs::exists(site / ".gone.html.zeb-spare"));
  EXPECT_EQ(read_text(site / "index.html"), "page\n");
  second.close();
}

TEST_F(Board, AFailedWriteSaysSoOnceAndTheNextChangeWritesItAll) {
  fs::path site = fs::path(top) / "site";
  reset_db(db, db_size);
  test::CapturedOutput quiet;
  std::string reason;
  ASSERT_TRUE(open_board(site.string(), "t", reason)) << reason;
  offer_to_cell(cell_of(db, 1, 18, 0), test::make_record("alpha", 80000));
  write_whole_board();
  // The racers' folder is taken away and a file put in its place.
  fs::remove_all(site / "racers");
  std::ofstream(site / "racers") << "in the way";
  offer_to_cell(cell_of(db, 1, 18, 0), test::make_record("beta", 79000));
  testing::internal::CaptureStderr();
  write_board_changes();
  std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(error.rfind("zeb: cannot write the board into " + site.string() + ": ", 0), 0u)
      << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
  EXPECT_EQ(read_text(site / "version.txt"), "1\n");  // the failed rewrite is not announced
  // Once writing works again, the next change writes the whole board.
  fs::remove(site / "racers");
  fs::create_directory(site / "racers");
  offer_to_cell(cell_of(db, 0, 3, 9), test::make_record("solo", 125000, "AS3R", "FXO TURBO"));
  testing::internal::CaptureStderr();
  write_board_changes();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(files_below(site / "racers").size(), 256u);
  EXPECT_NE(read_text(site / "board.json").find("\"beta\""), std::string::npos);
  EXPECT_EQ(read_text(site / "version.txt"), "3\n");
}

}  // namespace
}  // namespace zeb
