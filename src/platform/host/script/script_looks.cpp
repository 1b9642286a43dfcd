// The commands that look at the screen: screenshots, dumps and the expectations on the picture,
// the mode and the exit code, and the check that a command's point lies on the screen.
#include <cstdio>

#include "platform/host/common/file_failure_text.h"
#include "platform/host/script/picture_files.h"
#include "platform/monitor/presenter.h"
#include "platform/host/script/script_runner.h"
#include "support/file_failures.h"

namespace pc {

namespace {

std::string Hex2(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}

}  // namespace

// Judges the machine as it stands at this moment, called from step() while the program runs and
// from run() after it has ended. It doesn't advance next_; the caller does. A mismatch is reported
// and the script goes on.
void ScriptRunner::look(const ScriptCommand& c) {
  if (c.op == ScriptOp::ExpectMode) {
    int mode = pc_.videoMode(), wanted = script_.number(c, 0);
    if (mode != wanted) fail(c, "mode " + Hex2(wanted), "mode " + Hex2(mode));
    return;
  }
  if (c.op == ScriptOp::ExpectExit) {
    // Only reached once the program has ended.
    int wanted = script_.number(c, 0);
    if (exitCode_ != wanted)
      fail(c, "exit code " + std::to_string(wanted), "exit code " + std::to_string(exitCode_));
    return;
  }
  Picture picture;
  Present(pc_.vga(), picture);
  switch (c.op) {
    case ScriptOp::Screenshot:
    case ScriptOp::Dump: {
      std::string path = script_.path(c);
      // Set up before the write, so that a failure during it can be named in the report.
      CatchFileFailures caught;
      PictureFormat format = c.op == ScriptOp::Screenshot ? PictureFormat::Png : PictureFormat::Pgm;
      if (!WritePictureFile(path, format, picture)) {
        report(c, caught.caught() ? FileFailureText(*caught.caught()) : "could not save " + path);
        // The script plays on; run() turns this into its exit code at the end, ahead of any failed
        // expectation.
        writeFailed_ = true;
      }
      return;
    }
    default:
      break;
  }
  // While the program runs, a point off the screen throws from scriptError. After its end nothing
  // is thrown, so this return is what keeps the index below within the picture.
  if (!onScreen(c, picture)) return;
  std::span<const int32_t> n = script_.numbers(c);
  // Pixels lie row by row: at a width of 320, point 10 2 is at 2 * 320 + 10 = 650.
  size_t at = size_t(n[1]) * size_t(picture.width) + size_t(n[0]);
  if (c.op == ScriptOp::ExpectIndex) {
    int index = picture.indices[at];
    if (index != n[2]) fail(c, "index " + std::to_string(n[2]), "index " + std::to_string(index));
    return;
  }
  uint32_t rgb = picture.rgb[at];
  // Red is in the high byte: 0xFF8000 splits into 255, 128 and 0.
  int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
  if (r != n[2] || g != n[3] || b != n[4]) {
    auto triple = [](int r, int g, int b) {
      return "rgb " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
    };
    fail(c, triple(n[2], n[3], n[4]), triple(r, g, b));
  }
}

// For applyInput, which has no picture at hand when it checks a move's target.
bool ScriptRunner::onScreen(const ScriptCommand& c) {
  Picture picture;
  Present(pc_.vga(), picture);
  return onScreen(c, picture);
}

// Only the upper edges need a test, as the parser admits no negative coordinates. At a width of
// 320 the last valid x is 319. If both are outside, the message names x.
bool ScriptRunner::onScreen(const ScriptCommand& c, const Picture& picture) {
  int x = script_.number(c, 0), y = script_.number(c, 1);
  if (x < picture.width && y < picture.height) return true;
  char mode[8];
  std::snprintf(mode, sizeof mode, "%02Xh", pc_.videoMode());
  scriptError(c, (x >= picture.width ? "x " + std::to_string(x) : "y " + std::to_string(y)) +
                     " is outside the " + std::to_string(picture.width) + "x" +
                     std::to_string(picture.height) + " screen of mode " + mode);
  return false;
}

}  // namespace pc
