#include "platform/host/window/window_title.h"

#include <gtest/gtest.h>

namespace {

// A message stands in the title for more than five seconds from when the display shows it,
// then the status is back; a new message starts its own five seconds, also across the clock's
// wrap.
TEST(WindowTitle, AMessageStandsFiveSecondsInPlaceOfTheStatus) {
  pc::WindowTitle title;
  title.setStatus("Quorvane - mode 12h");
  EXPECT_TRUE(title.update(100));
  EXPECT_EQ(title.text(), "Quorvane - mode 12h");
  EXPECT_FALSE(title.update(200)) << "nothing changed";
  EXPECT_FALSE(title.messageWaiting());

  const uint32_t start = 0xFFFFF000;  // 4 s before the millisecond clock wraps
  title.showMessage("quorvane: could not save a.vec: No space left on device");
  EXPECT_TRUE(title.update(start));
  EXPECT_EQ(title.text(), "quorvane: could not save a.vec: No space left on device");
  // Until the display has it, its time does not run.
  EXPECT_TRUE(title.messageWaiting());
  EXPECT_FALSE(title.update(start + 60000));
  title.shownAt(start + 30);
  EXPECT_FALSE(title.messageWaiting());
  EXPECT_FALSE(title.update(start + 4999));
  title.setStatus("Quorvane - mode 10h");  // a new mode meanwhile shows once the message goes
  EXPECT_FALSE(title.update(start + 5030)) << "5000 whole milliseconds may be 4999.1";
  EXPECT_TRUE(title.update(start + 5031));
  EXPECT_EQ(title.text(), "Quorvane - mode 10h");

  // A second message, also one the title shows already, starts the time again.
  for (const char* second : {"second", "first"}) {
    title.showMessage("first");
    title.update(1000);
    title.shownAt(1000);
    title.showMessage(second);
    EXPECT_EQ(title.update(3000), std::string(second) == "second");
    EXPECT_TRUE(title.messageWaiting()) << second;
    title.shownAt(3000);
    EXPECT_EQ(title.text(), second);
    EXPECT_FALSE(title.update(8000)) << second;
    EXPECT_TRUE(title.update(8001)) << second;
    EXPECT_EQ(title.text(), "Quorvane - mode 10h");
  }
}

}  // namespace
