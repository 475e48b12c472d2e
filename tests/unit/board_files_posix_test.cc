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
    FolderTree::SetUp();
    std::string reason;
    ASSERT_EQ(folder.open(site.string(), reason), BoardFolder::Opened::ok) << reason;
    bool remade = false;
    ASSERT_TRUE(folder.prepare(remade, reason)) << reason;
  }
  void TearDown() override {
    folder.close();
    FolderTree::TearDown();
  }
  void write(const std::string& text) {
    BoardFile file;
    std::string reason;
    ASSERT_TRUE(file.open(folder, "index.html", reason)) << reason;
    ASSERT_TRUE(file.write(text.data(), text.size(), reason) && file.put_in_place(reason))
        << reason;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path site = fs::path(top) / "site";
  fs::path spare = site / ".index.html.zeb-spare";
  BoardFolder folder;
};

TEST_F(BoardFiles, TheOldPageIsKeptAndWrittenOverWhenFree) {
  write("first, the longest\n");
  write("second\n");
  ASSERT_EQ(read(spare), "first, the longest\n");
  auto inode = [](const fs::path& p) {
    struct stat info {};
    ::stat(p.c_str(), &info);
    return info.st_ino;
  };
  auto old_page = inode(spare);
  write("third\n");
  EXPECT_EQ(inode(site / "index.html"), old_page);  // the same file, cut to its new size
  EXPECT_EQ(read(site / "index.html"), "third\n");
  EXPECT_EQ(read(spare), "second\n");
}

TEST_F(BoardFiles, AReaderOfAReplacedPageKeepsItWhole) {
  write("one\n");
  write("two\n");
  std::ifstream reader(site / "index.html");  // a slow web server's client
  write("three\n");                           // "two" is now the spare, still open
  write("four\n");  // so the spare is created new rather than written over
  std::string got;
  std::getline(reader, got);
  EXPECT_EQ(got, "two");
  EXPECT_EQ(read(site / "index.html"), "four\n");
}

TEST_F(BoardFiles, ASpareWithAnotherNameIsNotWrittenThrough) {
  write("one\n");
  write("two\n");
  fs::create_hard_link(spare, fs::path(top) / "kept.txt");
  write("three\n");
  EXPECT_EQ(read(fs::path(top) / "kept.txt"), "one\n");
  EXPECT_EQ(read(site / "index.html"), "three\n");
}

}  // namespace
}  // namespace zeb
