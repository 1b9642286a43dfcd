// Absolute paths to files reach the program as relative paths, so its switch syntax never
// takes them for switches; everything else passes unchanged.
#include "support/program_arguments.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs each test from work/here, two levels below folder_, so files/walk.vec is reached as
// ../../files/walk.vec.
class ProgramArgumentsTest : public test_files::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    fs::create_directories(folder_ / "work" / "here");
    fs::create_directories(folder_ / "files");
    test_files::WriteAll(folder_ / "files" / "walk.vec", "GRID = ON\n");
    test_files::WriteAll(folder_ / "work" / "here" / "-x.vec", "GRID = ON\n");
    // Saved before the change below, since the current directory belongs to the whole process and
    // would carry over into later tests.
    kept_ = fs::current_path();
    fs::current_path(folder_ / "work" / "here");
  }
  void TearDown() override {
    // Leaves the scratch folder before the base class deletes it; otherwise the process would be
    // left in a removed directory.
    fs::current_path(kept_);
    ScratchFolderTest::TearDown();
  }

  fs::path kept_;
};

TEST_F(ProgramArgumentsTest, AnAbsolutePathToAFileBecomesTheSameFileRelativeToHere) {
  const std::string absolute = (folder_ / "files" / "walk.vec").string();
  const std::string relative = ProgramArgument(absolute);
  EXPECT_EQ(relative, "../../files/walk.vec");
  // The relative path resolves against work/here, so this also proves that it reaches the real
  // file from there.
  EXPECT_TRUE(fs::equivalent(relative, absolute));
  // One in this folder whose name begins like a switch.
  EXPECT_EQ(ProgramArgument((folder_ / "work" / "here" / "-x.vec").string()), "./-x.vec");
}

TEST_F(ProgramArgumentsTest, SwitchesFoldersMissingFilesAndRelativeNamesPassUnchanged) {
  // "/" exists but is a folder, and "-x" is not the file -x.vec made in SetUp.
  for (std::string argument : {"/e", "-x", "/e/x", "/", "walk.vec", "../x.vec", ""}) {
    EXPECT_EQ(ProgramArgument(argument), argument);
  }
  EXPECT_EQ(ProgramArgument(folder_.string()), folder_.string()) << "a folder";
  const std::string missing = (folder_ / "files" / "missing.vec").string();
  EXPECT_EQ(ProgramArgument(missing), missing);
}

TEST_F(ProgramArgumentsTest, TheProgramsOwnNameIsNotRewritten) {
  const std::string absolute = (folder_ / "files" / "walk.vec").string();
  // Argument 0 and argument 2 hold the same path, so only their position can explain the different
  // results. The strings own the characters argv points to and must outlive it.
  std::string name = absolute, file = absolute, flag = "/x";
  char* argv[] = {name.data(), flag.data(), file.data(), nullptr};
  ProgramArguments arguments(3, argv);
  ASSERT_EQ(arguments.argc(), 3);
  EXPECT_EQ(std::string(arguments.argv()[0]), absolute);
  EXPECT_EQ(std::string(arguments.argv()[1]), "/x");
  EXPECT_EQ(std::string(arguments.argv()[2]), "../../files/walk.vec");
  EXPECT_EQ(arguments.argv()[3], nullptr);
}

}  // namespace
