// Saving through a temporary file: the previous file survives every failed save byte for byte,
// no temporary file is left behind, and modes and links come out as a user expects. The tests
// run as root in CI, where a missing right proves nothing, so the failures are real ones of
// another kind: a folder in the way, a file size limit, a full file system and a writer that
// gives up half way.
#include "support/safe_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/file_failures.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using test_files::ReadAll;
using test_files::WriteAll;

mode_t ModeOf(const fs::path& path) {
  struct stat status;
  EXPECT_EQ(stat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

bool Save(const fs::path& path, const std::string& text) {
  return SaveBytesSafely(path.c_str(), text.data(), text.size());
}

class SafeFileTest : public test_files::ScratchFolderTest {
 protected:
  void TearDown() override {
    if (mounted_) umount(folder_.c_str());
    ScratchFolderTest::TearDown();
  }

  // The names in the folder: a failed or finished save leaves only what was there.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  bool mounted_ = false;
};

TEST_F(SafeFileTest, ReplacesTheContentsAndKeepsTheModeOfTheFileItReplaces) {
  const fs::path target = folder_ / "walk.vec";
  WriteAll(target, "an older and longer text\n");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_TRUE(Save(target, "new"));
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_EQ(ModeOf(target), mode_t(0640));
  EXPECT_EQ(Entries(), std::vector<std::string>{"walk.vec"});
}

TEST_F(SafeFileTest, ANewFileGetsTheUsualModeUnderTheUmask) {
  for (mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
    const fs::path target = folder_ / ("new" + std::to_string(mask));
    mode_t before = umask(mask);
    bool saved = Save(target, "x");
    umask(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ModeOf(target), mode_t(0666 & ~mask)) << std::oct << mask;
  }
}

TEST_F(SafeFileTest, ALinkStaysALinkAndTheFileItPointsToIsReplaced) {
  fs::create_directory(folder_ / "real");
  const fs::path file = folder_ / "real" / "walk.vec";
  WriteAll(file, "old");
  const fs::path link = folder_ / "walk.vec";
  fs::create_symlink("real/walk.vec", link);
  ASSERT_TRUE(Save(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(file), "new");

  // A link to a file not there yet creates that file.
  const fs::path dangling = folder_ / "later.vec";
  fs::create_symlink("real/later.vec", dangling);
  ASSERT_TRUE(Save(dangling, "made"));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(ReadAll(folder_ / "real" / "later.vec"), "made");
}

TEST_F(SafeFileTest, AFolderInTheTargetsPlaceOrAMissingFolderFailsAndChangesNothing) {
  fs::create_directory(folder_ / "walk.vec");
  WriteAll(folder_ / "walk.vec" / "inside", "kept");
  EXPECT_FALSE(Save(folder_ / "walk.vec", "new"));
  EXPECT_TRUE(fs::is_directory(folder_ / "walk.vec"));
  EXPECT_EQ(ReadAll(folder_ / "walk.vec" / "inside"), "kept");
  EXPECT_FALSE(Save(folder_ / "missing" / "walk.vec", "new"));
  EXPECT_FALSE(SaveBytesSafely("", "x", 1));
  EXPECT_EQ(Entries(), std::vector<std::string>{"walk.vec"});
}

TEST_F(SafeFileTest, ADeviceTakesTheContentsAndStaysADevice) {
  EXPECT_TRUE(SaveBytesSafely("/dev/null", "x", 1));
  struct stat status;
  ASSERT_EQ(stat("/dev/null", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
  EXPECT_EQ(Entries(), std::vector<std::string>{});
}

TEST_F(SafeFileTest, APipeReachedThroughTheLinksOfDevFdTakesTheContents) {
  // As /dev/stdout does when the output goes into a pipe.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string path = "/dev/fd/" + std::to_string(ends[1]);
  EXPECT_TRUE(SaveBytesSafely(path.c_str(), "through", 7));
  close(ends[1]);
  char got[16] = {};
  EXPECT_EQ(read(ends[0], got, sizeof got), 7);
  EXPECT_STREQ(got, "through");
  close(ends[0]);
}

TEST_F(SafeFileTest, AFileTheUserMayNotWriteIsNotReplaced) {
  // Root may write everything, so the save runs in a child that is nobody there. The folder is
  // open to all: the rename alone would be allowed.
  ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
  const fs::path target = folder_ / "walk.vec";
  WriteAll(target, "protected");
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    // The child can save here at all: a new file is made.
    if (!Save(folder_ / "other.vec", "new")) _exit(2);
    _exit(Save(target, "replaced") ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no user here without rights";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
  EXPECT_EQ(ReadAll(target), "protected");
  EXPECT_EQ(ModeOf(target), mode_t(0444));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"other.vec", "walk.vec"}));
}

TEST_F(SafeFileTest, AWriterThatGivesUpHalfWayLeavesThePreviousFile) {
  const fs::path target = folder_ / "walk.vec";
  WriteAll(target, "previous contents");
  bool saved = SaveFileSafely(target.c_str(), [](std::FILE* file) {
    std::fputs("half of the new", file);
    return false;
  });
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadAll(target), "previous contents");
  EXPECT_EQ(Entries(), std::vector<std::string>{"walk.vec"});
}

TEST_F(SafeFileTest, AWriteTheSystemRefusesLeavesThePreviousFile) {
  const fs::path target = folder_ / "picture.png";
  const std::string previous(3000, 'p');
  WriteAll(target, previous);
  bool saved = true;
  {
    test_files::FileSizeLimit limit(1024);
    saved = Save(target, std::string(100000, 'n'));
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadAll(target), previous);
  EXPECT_EQ(Entries(), std::vector<std::string>{"picture.png"});
}

TEST_F(SafeFileTest, AFullFileSystemLeavesThePreviousFile) {
  if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no right to mount a small file system here";
  mounted_ = true;
  const fs::path target = folder_ / "walk.vec";
  const std::string previous(20000, 'p');
  WriteAll(target, previous);
  ASSERT_EQ(ReadAll(target), previous);
  EXPECT_FALSE(Save(target, std::string(200000, 'n')));
  EXPECT_EQ(ReadAll(target), previous);
  EXPECT_EQ(Entries(), std::vector<std::string>{"walk.vec"});
  // What fits still saves.
  EXPECT_TRUE(Save(target, "short"));
  EXPECT_EQ(ReadAll(target), "short");
}

// Each failed save is told to the listener once, with the name as given and the reason for
// that failure; a good save tells nothing.
TEST_F(SafeFileTest, EveryFailedSaveIsToldWithItsNameAndReason) {
  fs::create_directory(folder_ / "folder.vec");
  const std::string folder = (folder_ / "folder.vec").string();
  const std::string missing = (folder_ / "missing" / "walk.vec").string();
  const std::string good = (folder_ / "good.vec").string();
  const std::string loop = (folder_ / "loop.vec").string();
  fs::create_symlink("loop.vec", loop);
  auto givesUp = [](std::FILE*) { return false; };
  auto writes = [](std::FILE* file) { return std::fputs("x", file) >= 0; };
  struct Case {
    std::string path;
    std::function<bool(std::FILE*)> write;
    std::string reason;  // empty: the save succeeds
  } cases[] = {
      {good, writes, ""},
      {folder, writes, "Is a directory"},
      {missing, writes, "No such file or directory"},
      {loop, writes, "Too many levels of symbolic links"},
      {"", writes, "No such file or directory"},
      {good, givesUp, "Input/output error"},
  };
  for (const Case& c : cases) {
    CatchFileFailures caught;
    EXPECT_EQ(SaveFileSafely(c.path.c_str(), c.write), c.reason.empty()) << c.path;
    if (c.reason.empty()) {
      EXPECT_FALSE(caught.caught()) << c.path;
      continue;
    }
    ASSERT_TRUE(caught.caught()) << c.path;
    EXPECT_EQ(caught.caught()->access, FileAccess::Save);
    EXPECT_EQ(caught.caught()->name, c.path);
    EXPECT_EQ(caught.caught()->reason, c.reason) << c.path;
  }
  {
    test_files::FileSizeLimit limit(16);
    CatchFileFailures caught;
    EXPECT_FALSE(Save(good, std::string(4096, 'n')));
    ASSERT_TRUE(caught.caught());
    EXPECT_EQ(caught.caught()->reason, "File too large");
  }
  EXPECT_EQ(ReadAll(good), "x") << "the file of the first save stays";
}

// A named pipe nobody reads fails the save at once instead of holding it until a reader comes
// (for ever, for a program whose user can only wait); one with a reader takes the contents.
TEST_F(SafeFileTest, ANamedPipeWithoutAReaderFailsAtOnce) {
  const fs::path pipe = folder_ / "pipe.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(60);  // a save that waits for a reader ends here
    CatchFileFailures caught;
    bool saved = Save(pipe, "lost");
    _exit(!saved && caught.caught() && caught.caught()->reason == "nothing reads from the pipe" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the save waited for a reader";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail as told";

  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(Save(pipe, "read"));
  char got[8] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 4);
  EXPECT_STREQ(got, "read");
  close(reader);
  EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
