// Vector list files: the lenient reader line by line, what a save writes byte for byte, and
// files that cannot be read or saved losing nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "orbit/track_file.h"
#include "orbit/track_file_reader.h"
#include "orbit/track_list.h"
#include "orbit/track_vector_print.h"
#include "orbit/display_switches.h"
#include "support/file_failures.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using test_files::ReadAll;
using test_files::WriteAll;

// Every slot starts as {9, 9, 9, 9}, so fields a line does not give show.
constexpr TrackVector OLD = {9, 9, 9, 9};

class TrackFileTest : public test_files::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    for (TrackVector& v : trackVectors) v = OLD;
    trackCount = 0;
    gridShown = 1;
    colorByIteration = 0;
    showInitial = 1;
  }
  // The reader on a file of this text, from the start settings.
  TrackFileContents Read(const std::string& text) {
    TrackFileContents contents{};
    for (TrackVector& v : contents.vectors) v = OLD;
    contents.gridShown = 1;
    contents.colorByIteration = 0;
    contents.showInitial = 1;
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    if (text.empty()) file = std::fopen("/dev/null", "rb");
    EXPECT_TRUE(ReadTrackLines(file, contents));
    std::fclose(file);
    return contents;
  }

  std::vector<TrackVector> List() const { return {trackVectors, trackVectors + trackCount}; }
};

TEST_F(TrackFileTest, TheReaderFollowsTheFirstCharacterOfEachLine) {
  struct Case {
    std::string text;
    std::vector<TrackVector> vectors;
    int16_t grid = 1, color = 0, initial = 1;
  };
  const std::string long79(79, 'x');
  const std::vector<Case> cases = {
      {"GRID = off\n", {}, 0},
      {"COLOR=ON\n", {}, 1, 1},
      // Its first letter is C and CONTOUR holds "ON", which is looked for before "OFF".
      {"CONTOUR = OFF\n", {}, 1, 1},
      {"INITIAL = OFF\r\n", {}, 1, 0, 0},
      {"INITIAL\nGRID = maybe\n", {}},
      {"GRID = ON\r\nGRID = OFF\r\n", {}, 0},
      {"GRID = ON\r\nCOLOR = OFF\r\nINITIAL = ON\r\n", {}},
      {" 1,2,3,4\n+1,2,3,4\n- 1,2,3,4\n--1,2,3,4\n-\na,b,c,d\n\n", {}},
      // A minus sign before a digit starts a vector too: a mirrored list can reach below 0.
      {"-1,2,3,4\n-32768,-2,-3,-4\n", {{-1, 2, 3, 4}, {-32768, -2, -3, -4}}},
      {"1, 2, 3, 4\n", {{1, 2, 3, 4}}},
      {"1 ,2,3,4\n", {{1, 9, 9, 9}}},
      {"1,2\n5\n7,x\n", {{1, 2, 9, 9}, {5, 9, 9, 9}, {7, 9, 9, 9}}},
      {"1,+2,-3,4,5,6\n", {{1, 2, -3, 4}}},
      // Lines end in CR LF or LF, the last one may have no end; a lone CR is a character.
      {"1,2,3,4\r\n5,6,7,8\n9,10,11,12", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}},
      {"1,2,3,4\r5,6,7,8\n", {{1, 2, 3, 4}}},
      // Beyond 16 bits a number is held at the end of the range, and the line still counts.
      {"99999,-99999,32767,-32768\n", {{32767, -32768, 32767, -32768}}},
      {"40000000000000000000000,1,2,3\n", {{32767, 1, 2, 3}}},
      // A line longer than 79 characters is read as pieces, each a line of its own.
      {long79 + "1,2,3,4\n", {{1, 2, 3, 4}}},
      {"1,2,3,4" + std::string(72, ' ') + "\r\n" + "5,6,7,8\r\n", {{1, 2, 3, 4}, {5, 6, 7, 8}}},
      // A NUL ends what the string functions see of a line.
      {std::string("G\0 = OFF\n", 9) + std::string("\0COLOR = ON\n", 12), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "file \"" << c.text << "\"");
    TrackFileContents contents = Read(c.text);
    EXPECT_EQ(std::vector<TrackVector>(contents.vectors, contents.vectors + contents.count),
              c.vectors);
    EXPECT_EQ(contents.gridShown, c.grid);
    EXPECT_EQ(contents.colorByIteration, c.color);
    EXPECT_EQ(contents.showInitial, c.initial);
  }
}

TEST_F(TrackFileTest, LinesPastTheHundredthVectorAreNotStored) {
  std::string text;
  for (int i = 0; i < 150; ++i) text += std::to_string(i) + ",1,2,3\n";
  text += "GRID = OFF\n";
  TrackFileContents contents = Read(text);
  EXPECT_EQ(contents.count, TRACK_CAPACITY);
  EXPECT_EQ(contents.vectors[99], (TrackVector{99, 1, 2, 3}));
  EXPECT_EQ(contents.gridShown, 0) << "setting lines after them still count";
}

TEST_F(TrackFileTest, ASaveWritesTheSettingsAndVectorsInCrLfLinesAndLoadsBackExactly) {
  const fs::path file = folder_ / "walk.vec";
  SaveTrackFile(file.c_str());
  EXPECT_EQ(ReadAll(file), "GRID = ON\r\nCOLOR = OFF\r\nINITIAL = ON\r\n");

  trackVectors[0] = {120, 300, 180, 260};
  trackVectors[1] = {180, 260, 240, 300};
  trackVectors[2] = {-5, 32767, -32768, 0};
  trackCount = 3;
  gridShown = 0;
  colorByIteration = 1;
  showInitial = 0;
  SaveTrackFile(file.c_str());
  EXPECT_EQ(ReadAll(file),
            "GRID = OFF\r\nCOLOR = ON\r\nINITIAL = OFF\r\n120,300,180,260\r\n180,260,240,300\r\n"
            "-5,32767,-32768,0\r\n");

  const std::vector<TrackVector> saved = List();
  for (TrackVector& v : trackVectors) v = OLD;
  trackCount = 0;
  gridShown = 1;
  colorByIteration = 0;
  showInitial = 1;
  LoadTrackFile(file.c_str(), 0);
  EXPECT_EQ(List(), saved);
  EXPECT_EQ(gridShown, 0);
  EXPECT_EQ(colorByIteration, 1);
  EXPECT_EQ(showInitial, 0);
}

TEST_F(TrackFileTest, ALoadKeepsTheSettingsAndFieldsTheFileDoesNotGive) {
  const fs::path file = folder_ / "short.vec";
  WriteAll(file, "1,2\r\n3 ,4\r\nCOLOR = maybe\r\n");
  for (int16_t flag : {int16_t(0), int16_t(1)}) {
    trackVectors[0] = OLD;
    trackVectors[1] = {5, 6, 7, 8};
    trackCount = 3;
    gridShown = flag;
    colorByIteration = int16_t(1 - flag);
    showInitial = flag;
    LoadTrackFile(file.c_str(), 0);
    EXPECT_EQ(List(), (std::vector<TrackVector>{{1, 2, 9, 9}, {3, 6, 7, 8}}));
    EXPECT_EQ(gridShown, flag);
    EXPECT_EQ(colorByIteration, 1 - flag);
    EXPECT_EQ(showInitial, flag);
  }
}

// Each is told with its name and reason, as DOS hears it.
TEST_F(TrackFileTest, AFileThatCannotBeReadChangesNothingAndSaysWhy) {
  trackVectors[0] = {1, 2, 3, 4};
  trackCount = 1;
  fs::create_directory(folder_ / "folder.vec");
  const fs::path locked = folder_ / "locked.vec";
  WriteAll(locked, "GRID = OFF\n");
  chmod(locked.c_str(), 0);
  std::vector<std::pair<fs::path, std::string>> unreadable = {
      {folder_ / "missing.vec", "No such file or directory"},
      {folder_ / "folder.vec", "Is a directory"},
  };
  // Root reads every file: a missing right proves nothing there.
  if (geteuid() != 0) unreadable.push_back({locked, "Permission denied"});
  for (const auto& [path, reason] : unreadable) {
    CatchFileFailures caught;
    LoadTrackFile(path.c_str(), 0);
    EXPECT_EQ(List(), (std::vector<TrackVector>{{1, 2, 3, 4}})) << path;
    EXPECT_EQ(gridShown, 1) << path;
    ASSERT_TRUE(caught.caught()) << path;
    EXPECT_EQ(caught.caught()->access, FileAccess::Read);
    EXPECT_EQ(caught.caught()->name, path.string());
    EXPECT_EQ(caught.caught()->reason, reason) << path;
  }
}

TEST_F(TrackFileTest, ANamedPipeIsNoListAndDoesNotHoldTheProgram) {
  const fs::path pipe = folder_ / "pipe.vec";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  trackVectors[0] = {1, 2, 3, 4};
  trackCount = 1;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Nobody writes to the pipe: a load that waits for a writer waits for ever, and the
    // alarm ends it.
    alarm(60);
    CatchFileFailures caught;
    LoadTrackFile(pipe.c_str(), 0);
    const bool told = caught.caught() && caught.caught()->reason == "not a plain file";
    _exit(trackCount == 1 && trackVectors[0] == TrackVector{1, 2, 3, 4} ? (told ? 0 : 2) : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the load waited for a writer";
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
      << "1: the list changed; 2: the failure was not told as no plain file";
}

TEST_F(TrackFileTest, GarbageAndEndlessLinesLoadWithoutHarm) {
  std::mt19937 random(12);
  std::string garbage(200000, '\0');
  for (char& ch : garbage) ch = char(random());
  const fs::path file = folder_ / "garbage.vec";
  WriteAll(file, garbage);
  LoadTrackFile(file.c_str(), 0);
  EXPECT_LE(trackCount, TRACK_CAPACITY);
  WriteAll(file, std::string(1 << 20, '7') + "\n");
  LoadTrackFile(file.c_str(), 0);
  // Each 79-character piece of sevens is a vector line: the list fills and stops.
  EXPECT_EQ(trackCount, TRACK_CAPACITY);
  EXPECT_EQ(trackVectors[0], (TrackVector{32767, 9, 9, 9}));
}

TEST_F(TrackFileTest, ASaveThatCannotCompleteKeepsThePreviousFile) {
  const fs::path file = folder_ / "walk.vec";
  const std::string previous = "GRID = ON\r\nCOLOR = OFF\r\nINITIAL = ON\r\n1,2,3,4\r\n";
  WriteAll(file, previous);
  for (int16_t i = 0; i < TRACK_CAPACITY; ++i) trackVectors[i] = {i, i, int16_t(i + 1), i};
  trackCount = TRACK_CAPACITY;
  {
    test_files::FileSizeLimit limit(64);
    CatchFileFailures caught;
    SaveTrackFile(file.c_str());
    ASSERT_TRUE(caught.caught());
    EXPECT_EQ(caught.caught()->access, FileAccess::Save);
    EXPECT_EQ(caught.caught()->reason, "File too large");
  }
  EXPECT_EQ(ReadAll(file), previous);

  // A folder in the file's place stays a folder.
  fs::create_directory(folder_ / "taken.vec");
  SaveTrackFile((folder_ / "taken.vec").c_str());
  EXPECT_TRUE(fs::is_directory(folder_ / "taken.vec"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2)
      << "a failed save left a file behind";
}

}  // namespace
