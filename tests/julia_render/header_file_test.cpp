// A header is read only when it is exactly 128 bytes ending in the signature and holds values
// a picture can be made of; everything else is refused with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "julia_render/header_file.h"
#include "support/scratch_folder.h"

namespace {

using test_files::WriteAll;

// A header as F10 writes it in the EGA mode: aspect 1.33, C = -0.75 + 0.1i.
std::string SavedHeader() {
  // Seven doubles fill bytes 0 to 55 in the order aspect, cRe, cIm, reMin, reMax, imMin, imMax, so
  // value i sits at offset 8 * i. The offsets in the refusal cases below rely on this: 32 is
  // reMax, 40 is imMin.
  const double values[7] = {1.33, -0.75, 0.1, -2.0, 2.0, -1.5, 1.5};
  const int16_t settings[6] = {1001, 1000, 0, 2, 0, 1000};
  // The zero fill covers what the three copies leave out, bytes 68 to 119 between the settings and
  // the signature.
  std::vector<char> bytes(sizeof(JuliaHeader), '\0');
  std::memcpy(bytes.data(), values, sizeof values);
  std::memcpy(bytes.data() + 56, settings, sizeof settings);
  std::memcpy(bytes.data() + 120, JULIA_HEADER_SIGNATURE, 8);
  return std::string(bytes.begin(), bytes.end());
}

// The type of the value decides how many bytes change: 'q' replaces one, -2.0 replaces eight. A
// double field therefore needs 0.0, since a plain 0 would overwrite only the four bytes of an int.
template <typename T>
std::string With(const std::string& bytes, size_t offset, T value) {
  std::vector<char> changed(bytes.begin(), bytes.end());
  std::memcpy(changed.data() + offset, &value, sizeof value);
  return std::string(changed.begin(), changed.end());
}

class HeaderFileTest : public test_files::ScratchFolderTest {};

TEST_F(HeaderFileTest, ASavedHeaderGivesItsValues) {
  WriteAll(folder_ / "a.img", SavedHeader());
  JuliaParameters p;
  std::string error;
  ASSERT_TRUE(ReadJuliaHeaderFile((folder_ / "a.img").string(), p, error)) << error;
  // Exact comparison holds because the doubles are stored as raw bytes, with no rounding through
  // text.
  EXPECT_EQ(p.aspect, 1.33);
  EXPECT_EQ(p.cRe, -0.75);
  EXPECT_EQ(p.cIm, 0.1);
  EXPECT_EQ(p.reMin, -2.0);
  EXPECT_EQ(p.reMax, 2.0);
  EXPECT_EQ(p.imMin, -1.5);
  EXPECT_EQ(p.imMax, 1.5);
  EXPECT_EQ(p.limit, 1000);
}

TEST_F(HeaderFileTest, BadFilesAreRefusedWithTheReason) {
  const std::string good = SavedHeader();
  const double nan = std::nan("");
  // Each case spoils one property of a good header. The long one still has its signature at byte
  // 120, so only its length is wrong; the empty window sets reMax to -2.0, equal to reMin.
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "is 0 bytes long; a Julia header is exactly 128"},
      {"short", good.substr(0, 127), "is 127 bytes long; a Julia header is exactly 128"},
      {"long", good + "x", "is 129 bytes long; a Julia header is exactly 128"},
      {"signature", With(good, 120, 'q'), "does not end in the signature QUORVKIT"},
      {"nan", With(good, 8, nan), "not a finite number"},
      {"infinite window", With(good, 32, HUGE_VAL), "not a finite number"},
      {"zero aspect", With(good, 0, 0.0), "pixel aspect outside"},
      {"negative aspect", With(good, 0, -1.0), "pixel aspect outside"},
      {"empty window", With(good, 32, -2.0), "empty or endless window"},
      {"upside-down window", With(With(good, 40, 1.5), 48, -1.5), "empty or endless window"},
  };
  for (const auto& k : cases) {
    WriteAll(folder_ / "bad.img", k.bytes);
    JuliaParameters p;
    std::string error;
    EXPECT_FALSE(ReadJuliaHeaderFile((folder_ / "bad.img").string(), p, error)) << k.name;
    // The reason is only a fragment, so the wording around it may vary.
    EXPECT_NE(error.find(k.reason), std::string::npos) << k.name << ": " << error;
  }
}

TEST_F(HeaderFileTest, AFileThatCannotBeReadSaysWhy) {
  JuliaParameters p;
  std::string error;
  EXPECT_FALSE(ReadJuliaHeaderFile((folder_ / "missing.img").string(), p, error));
  // The same string serves all three calls, so the exact match also shows that an earlier message
  // is replaced, not extended.
  EXPECT_EQ(error, "cannot be read: No such file or directory");
  EXPECT_FALSE(ReadJuliaHeaderFile(folder_.string(), p, error));
  EXPECT_EQ(error, "cannot be read: Is a directory");
  // A pipe or a device is no saved file (and a named pipe would hold the open).
  EXPECT_FALSE(ReadJuliaHeaderFile("/dev/null", p, error));
  EXPECT_EQ(error, "cannot be read: not a plain file");
}

}  // namespace
