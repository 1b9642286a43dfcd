// The merged event stream: WaitEvent's masks, time-outs and double clicks, the ring shared
// with the mouse handler, and the fields StampEvent fills.
#include <gtest/gtest.h>

#include <functional>

#include "input/event_ring.h"
#include "input_fixture.h"

namespace {

using input_test::InputTest;
using pc::MouseDriver;

constexpr uint16_t KEY_ESC = 0x011B;
constexpr uint16_t KEY_ENTER = 0x1C0D;
constexpr uint16_t KEY_CTRL_T = 0x1414;

TEST_F(InputTest, AMaskOfZeroReturnsAtOnceAndLeavesTheEventAlone) {
  keyboard().push(KEY_ESC);
  InputEvent ev;
  std::memset(&ev, 0xA5, sizeof ev);
  InputEvent before = ev;
  WaitEvent(ev, 0);
  EXPECT_EQ(std::memcmp(&ev, &before, sizeof ev), 0);
  EXPECT_EQ(checks, 0);
}

TEST_F(InputTest, KeysAndButtonsComeOutInTheOrderSeen) {
  keyboard().setNumLock(true);
  Key(1, KEY_ENTER);
  Move(2, 40, 50);
  Button(2, MouseDriver::LEFT, true);
  Button(3, MouseDriver::LEFT, false);
  Key(4, KEY_CTRL_T);
  InputEvent ev{};
  WaitEvent(ev, EVENT_KEY | EVENT_PRESS);
  EXPECT_TRUE(ev.IsKey());
  EXPECT_EQ(ev.KeyCode(), KEY_ENTER);
  EXPECT_EQ(ev.Ascii(), 0x0D);
  EXPECT_EQ(ev.change, 0);
  EXPECT_EQ(ev.shift, pc::Keyboard::NUM_LOCK);
  WaitEvent(ev, EVENT_KEY | EVENT_PRESS);  // the release in between is not asked for
  EXPECT_TRUE(ev.IsPress());
  EXPECT_FALSE(ev.IsKey());
  EXPECT_TRUE(ev.IsButtonPress());
  EXPECT_FALSE(ev.IsRightPress());
  EXPECT_EQ(ev.change, MOUSE_LEFT_PRESSED);
  EXPECT_EQ(ev.key, 0);
  EXPECT_EQ(ev.MouseX(), 40);
  EXPECT_EQ(ev.MouseY(), 50);
  WaitEvent(ev, EVENT_KEY | EVENT_PRESS);
  EXPECT_EQ(ev.Ascii(), 0x14);
}

TEST_F(InputTest, NotBlockingDiscardsWhatIsPending) {
  for (uint16_t key : {KEY_ESC, KEY_ENTER, KEY_CTRL_T}) keyboard().push(key);
  InputEvent ev{};
  WaitEvent(ev, EVENT_NONE);
  EXPECT_TRUE(ev.IsNone());
  EXPECT_EQ(ev.kind, EVENT_NONE);
  EXPECT_EQ(keyboard().pending(), 0);
  WaitEvent(ev, EVENT_NONE | EVENT_KEY);
  EXPECT_EQ(ev.kind, EVENT_NONE);  // the three keys are gone
}

TEST_F(InputTest, TimeOutsCountFromTheCallAndEndWithTheirKind) {
  InputEvent ev{};
  ev.elapsed = 0;
  WaitEvent(ev, EVENT_KEY | EVENT_TIMEOUT);
  EXPECT_EQ(ev.kind, EVENT_TIMEOUT);
  EXPECT_EQ(checks, 1);  // one pass

  double start = now;
  ev.elapsed = 10;
  WaitEvent(ev, EVENT_KEY | EVENT_TIMEOUT);
  EXPECT_EQ(ev.kind, EVENT_TIMEOUT);
  EXPECT_EQ(uint32_t(ev.elapsed), 10u);
  EXPECT_GE(now - start, 10 - 1);
  EXPECT_LE(now - start, 10 + 1);

  // A key before the time runs out ends the wait with the key.
  Key(3, KEY_ESC);
  ev.elapsed = 10;
  WaitEvent(ev, EVENT_KEY | EVENT_TIMEOUT);
  EXPECT_EQ(ev.kind, EVENT_KEY);
  EXPECT_EQ(ev.key, KEY_ESC);
  EXPECT_LE(uint32_t(ev.elapsed), 4u);
}

TEST_F(InputTest, ElapsedIsTheTimeSinceThePreviousEventReturned) {
  InputEvent ev{};
  WaitEvent(ev, EVENT_NONE);
  uint32_t first = ev.ticks;
  Key(7, KEY_ESC);
  WaitEvent(ev, EVENT_KEY);
  EXPECT_EQ(uint32_t(ev.ticks), first + uint32_t(ev.elapsed));
  EXPECT_GE(uint32_t(ev.elapsed), 6u);
  EXPECT_LE(uint32_t(ev.elapsed), 8u);
  EXPECT_EQ(uint32_t(ev.ticks), clock().ticks());
}

// Presses (button, at tick, at x) after the start, and what one wait for a double click
// gives: the kind, the first press's place, and whether another press is left over.
struct ClickCase {
  const char* name;
  std::vector<std::pair<int, double>> presses;  // button, tick
  uint16_t kind;
  bool anotherPressFollows;
};

class DoubleClick : public InputTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClick, WithinSixTicksTheSameButtonMakesOne) {
  const ClickCase& c = GetParam();
  int x = 100;
  for (auto [button, tick] : c.presses) {
    Move(tick, x, 200);
    Button(tick, button, true);
    Button(tick + 0.5, button, false);
    x += 100;
  }
  InputEvent ev{};
  WaitEvent(ev, EVENT_PRESS | EVENT_DOUBLE);
  EXPECT_EQ(ev.kind, c.kind) << c.name;
  EXPECT_EQ(ev.MouseX(), 100) << c.name;  // the place and time of the first press
  EXPECT_LE(uint32_t(ev.ticks), 1000 + uint32_t(c.presses[0].second) + 1) << c.name;
  while (!schedule.empty()) {
    Registers r{};
    r.ah = 0x01;  // status checks let the host finish; the ring keeps what arrives
    callInterrupt(0x16, r);
  }
  InputEvent next{};
  WaitEvent(next, EVENT_PRESS | EVENT_NONE);
  EXPECT_EQ(next.IsPress() != 0, c.anotherPressFollows) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClick,
    ::testing::Values(
        ClickCase{"two left presses 5 ticks apart", {{MouseDriver::LEFT, 1}, {MouseDriver::LEFT, 6}},
                  EVENT_PRESS | EVENT_DOUBLE, false},
        ClickCase{"left then right within 6 ticks", {{MouseDriver::LEFT, 1}, {MouseDriver::RIGHT, 4}},
                  EVENT_PRESS, false},
        ClickCase{"one press alone", {{MouseDriver::LEFT, 1}}, EVENT_PRESS, false},
        ClickCase{"second press too late", {{MouseDriver::LEFT, 1}, {MouseDriver::LEFT, 12}}, EVENT_PRESS,
                  true},
        // The six ticks are counted in BIOS ticks from the one in which the first press was
        // taken, here at its start: the window's last check sees a press 5.75 ticks after the
        // first, and a press 6 ticks after it comes out as an event of its own.
        ClickCase{"second press at the window's last check",
                  {{MouseDriver::LEFT, 1}, {MouseDriver::LEFT, 6.75}}, EVENT_PRESS | EVENT_DOUBLE,
                  false},
        ClickCase{"second press just past the window",
                  {{MouseDriver::LEFT, 1}, {MouseDriver::LEFT, 7}}, EVENT_PRESS, true},
        ClickCase{"two right presses", {{MouseDriver::RIGHT, 1}, {MouseDriver::RIGHT, 3}},
                  EVENT_PRESS | EVENT_DOUBLE, false}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(InputTest, ANinthPendingEventFillsTheRingAndATenthIsRefused) {
  InputEvent ev{};
  ev.kind = EVENT_PRESS;
  for (uint16_t i = 1; i <= 10; ++i) {
    ev.change = i;
    PushEvent(ev);
  }
  keyboard().push(KEY_ESC);  // a key typed meanwhile waits in the BIOS buffer
  for (uint16_t i = 1; i <= 9; ++i) {
    WaitEvent(ev, EVENT_PRESS | EVENT_KEY);
    EXPECT_EQ(ev.kind, EVENT_PRESS);
    EXPECT_EQ(ev.change, i);
  }
  WaitEvent(ev, EVENT_PRESS | EVENT_KEY);
  EXPECT_EQ(ev.kind, EVENT_KEY);
  EXPECT_EQ(ev.key, KEY_ESC);
  WaitEvent(ev, EVENT_PRESS | EVENT_NONE);
  EXPECT_EQ(ev.kind, EVENT_NONE);
}

// The ring has one slot left when a key is found waiting, and the driver still holds clicks
// whose handler calls may arrive inside the key read: they cannot take the key's slot.
TEST_F(InputTest, AKeyIsNotLostWhenTheHandlerFillsTheRingDuringItsRead) {
  InputEvent ev{};
  ev.kind = EVENT_PRESS;
  for (uint16_t i = 1; i <= 8; ++i) {
    ev.change = i;
    PushEvent(ev);
  }
  for (int i = 0; i < 3; ++i) {
    mouse().setButton(MouseDriver::LEFT, true);
    mouse().setButton(MouseDriver::LEFT, false);
  }
  keyboard().push(KEY_ESC);
  int keys = 0;
  for (int taken = 0; taken < 30; ++taken) {
    WaitEvent(ev, EVENT_PRESS | EVENT_RELEASE | EVENT_KEY | EVENT_NONE);
    if (ev.IsNone()) break;
    if (ev.IsKey()) {
      ++keys;
      EXPECT_EQ(ev.key, KEY_ESC);
    }
  }
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(keyboard().pending(), 0);
}

// An event the mask does not take is discarded; when the time runs out after it, the wait
// reports the time-out, not the kind it threw away.
TEST_F(InputTest, ATimeOutAfterADiscardedEventEndsWithItsOwnKind) {
  struct Case {
    const char* name;
    uint16_t mask;
    std::function<void()> arrive;
  } cases[] = {
      {"a release while waiting for a press", EVENT_PRESS | EVENT_TIMEOUT,
       [this] {
         mouse().setButton(MouseDriver::LEFT, true);
         Drain();
         InputEvent taken{};
         WaitEvent(taken, EVENT_PRESS);  // the press before
         mouse().setButton(MouseDriver::LEFT, false);
       }},
      {"a key while waiting for a press", EVENT_PRESS | EVENT_TIMEOUT,
       [this] { keyboard().push(KEY_ENTER); }},
      {"a press while waiting for a key", EVENT_KEY | EVENT_TIMEOUT,
       [this] {
         mouse().setButton(MouseDriver::RIGHT, true);
         mouse().setButton(MouseDriver::RIGHT, false);
       }},
  };
  for (const Case& c : cases) {
    c.arrive();
    InputEvent ev{};
    ev.elapsed = 4;
    WaitEvent(ev, c.mask);
    EXPECT_EQ(ev.kind, EVENT_TIMEOUT) << c.name;
    EXPECT_GE(uint32_t(ev.elapsed), 4u) << c.name;
  }
}

TEST_F(InputTest, StampEventTakesTheMomentsPositionButtonsTimeAndShiftState) {
  keyboard().setShiftState(pc::Keyboard::NUM_LOCK | pc::Keyboard::CAPS_LOCK);
  mouse().moveTo(123, 321);
  mouse().setButton(MouseDriver::RIGHT, true);
  Drain();
  InputEvent ev{};
  WaitEvent(ev, EVENT_PRESS);
  uint32_t taken = ev.ticks;
  clock().advance(5);
  mouse().moveTo(130, 300);
  Drain();
  StampEvent(ev);
  EXPECT_EQ(ev.buttons, 2);
  EXPECT_EQ(ev.x, 130);
  EXPECT_EQ(ev.y, 300);
  EXPECT_EQ(uint32_t(ev.ticks), taken + 5);
  EXPECT_EQ(uint32_t(ev.elapsed), 5u);
  EXPECT_EQ(ev.shift, pc::Keyboard::NUM_LOCK | pc::Keyboard::CAPS_LOCK);
}

TEST_F(InputTest, AtMidnightATimeOutEndsAtOnceAndDosAdvancesItsDate) {
  devices->dos.setDate({2026, 12, 31});
  clock().setTicks(pc::Clock::TICKS_PER_DAY - 1);
  InputEvent ev{};
  ev.elapsed = 1000;
  WaitEvent(ev, EVENT_KEY | EVENT_TIMEOUT);
  EXPECT_EQ(ev.kind, EVENT_TIMEOUT);
  EXPECT_GT(uint32_t(ev.elapsed), 0x80000000u);  // wrapped
  EXPECT_LE(uint32_t(ev.ticks), 2u);
  EXPECT_LT(checks, 10);
  pc::DosDate date = devices->dos.date();
  EXPECT_EQ(date.year, 2027);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 1);
  EXPECT_EQ(peekByte(0x40, 0x70), 0);  // handed back to DOS, which took it
}

}  // namespace
