// The Julia header goes to the disk whole or not at all: a save that fails half way keeps the
// file it would have replaced, byte for byte, and leaves nothing else in the folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "orbit/julia_header.h"
#include "orbit/orbit.h"
#include "input/key_codes.h"
#include "shell/shell_fixture.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using test_files::ReadAll;

class JuliaHeaderTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    folder_ = test_files::NewScratchFolder();
    kept_ = fs::current_path();
    fs::current_path(folder_);
    SetUpScreen();
    currentPoint = {320, 240};
  }
  void TearDown() override {
    fs::current_path(kept_);
    fs::remove_all(folder_);
  }

  // F10's prompt answered with the name K and Enter.
  void SaveAsK() {
    Type({0x254B, KEY_ENTER});
    SaveJuliaHeader();
  }

  fs::path folder_, kept_;
};

TEST_F(JuliaHeaderTest, AFailedSaveKeepsThePreviousFileAndLeavesNoPartOfTheNewOne) {
  SaveAsK();
  const std::string first = ReadAll(folder_ / "K.img");
  ASSERT_EQ(first.size(), 128u);
  EXPECT_EQ(first.substr(120), "QUORVKIT");

  // A file-size limit below the header's size makes the write fail half way.
  currentPoint = {100, 300};
  {
    test_files::FileSizeLimit limit(64);
    SaveAsK();
  }

  EXPECT_EQ(ReadAll(folder_ / "K.img"), first);
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    ++entries;
    EXPECT_EQ(entry.path().filename(), "K.img");
  }
  EXPECT_EQ(entries, 1);

  // Without the limit the same save replaces it.
  SaveAsK();
  EXPECT_NE(ReadAll(folder_ / "K.img"), first);
}

}  // namespace
