// The board's spares where the system swaps two names: the old page is
// written over only once nobody has it open, and never through another name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/board_files.h"
#include "folder_tree.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

class BoardFiles : public test::FolderTree {
 protected:
  void SetUp() override {
    FolderTree::SetUp();  // names the test's own folder: `top` is set from here on
    site = fs::path(top) / "site";
    spare = site / ".index.html.zeb-spare";
    std::string reason;
    bool remade = false;
    ASSERT_EQ(folder.open(site.string(), reason), BoardFolder::Opened::ok) << reason;
    ASSERT_TRUE(folder.prepare(remade, reason)) << reason;
  }
  void TearDown() override {
    folder.close();
    FolderTree::TearDown();
  }
  void write(const std::string& text) {
    BoardFile file;
    std::string reason;
    ASSERT_TRUE(file.open(folder, "index.html", reason) &&
                file.write(text.data(), text.size(), reason) && file.put_in_place(reason))
        << reason;
  }
  static std::string read(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }
  static ino_t inode(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
  }
  fs::path site, spare;
  BoardFolder folder;
};

TEST_F(BoardFiles, TheOldPageIsKeptAndWrittenOverWhenFree) {
  write("first, the longest\n");
  write("second\n");
  ASSERT_EQ(read(spare), "first, the longest\n");
  ino_t old_page = inode(spare);
  write("third\n");
  EXPECT_EQ(inode(site / "index.html"), old_page);  // the same file, cut to its new size
  EXPECT_EQ(read(site / "index.html"), "third\n");
  EXPECT_EQ(read(spare), "second\n");
}

TEST_F(BoardFiles, AReaderOrAnotherNameKeepsTheOldPageWhole) {
  write("one\n");
  write("two\n");
  fs::create_hard_link(spare, fs::path(top) / "kept.txt");  // "one" has another name
  std::ifstream reader(site / "index.html");                // a slow web client has "two"
  write("three\n");
  write("four\n");  // "two" is the spare now, still open: a new one is made
  std::string got;
  std::getline(reader, got);
  EXPECT_EQ(got, "two");
  EXPECT_EQ(read(fs::path(top) / "kept.txt"), "one\n");
  EXPECT_EQ(read(site / "index.html"), "four\n");
}

}  // namespace
}  // namespace zeb
