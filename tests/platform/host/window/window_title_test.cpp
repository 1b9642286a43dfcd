#include "platform/host/window/window_title.h"

#include <gtest/gtest.h>

namespace {

// A message stands in the title for five seconds from when it came, then the status is back;
// a new message starts its own five seconds, also across the clock's wrap.
TEST(WindowTitle, AMessageStandsFiveSecondsInPlaceOfTheStatus) {
  pc::WindowTitle title;
  title.setStatus("Quorvane - mode 12h");
  EXPECT_TRUE(title.update(100));
  EXPECT_EQ(title.text(), "Quorvane - mode 12h");
  EXPECT_FALSE(title.update(200)) << "nothing changed";

  const uint32_t start = 0xFFFFF000;  // 4 s before the millisecond clock wraps
  title.showMessage("quorvane: could not save a.vec: No space left on device", start);
  EXPECT_TRUE(title.update(start));
  EXPECT_EQ(title.text(), "quorvane: could not save a.vec: No space left on device");
  EXPECT_FALSE(title.update(start + 4999));
  title.setStatus("Quorvane - mode 10h");  // a new mode meanwhile shows once the message goes
  EXPECT_FALSE(title.update(start + 4999));
  EXPECT_TRUE(title.update(start + 5000));
  EXPECT_EQ(title.text(), "Quorvane - mode 10h");

  title.showMessage("first", 1000);
  title.showMessage("second", 3000);
  EXPECT_TRUE(title.update(3000));
  EXPECT_EQ(title.text(), "second");
  EXPECT_FALSE(title.update(7999));
  EXPECT_TRUE(title.update(8000));
  EXPECT_EQ(title.text(), "Quorvane - mode 10h");
}

}  // namespace
