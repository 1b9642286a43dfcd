/*
 * Reads and prints paces, steps them along a fixed ladder, and holds a program to one with a
 * budget of operations. PaceKeeper::set() clears the budget, so the first operations spent send
 * the host to wait(), which compares the count spent with the count due by the clock. It then
 * either grants more or returns the time to sleep.
 */
#include "platform/host/common/pace.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace pc {

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The key steps: the E6 series from 220 to 68,000,000.
constexpr std::array<PaceRate, 6> E6 = {100, 150, 220, 330, 470, 680};
constexpr PaceRate SLOWEST_STEP = 220;
constexpr PaceRate FASTEST_STEP = 68'000'000;

// Step(2) is 220, Step(6) 1,000 and Step(35) 68,000,000, the last that the loops below accept.
PaceRate Step(size_t index) {
  PaceRate decade = 1;
  for (size_t i = 0; i < index / E6.size(); ++i) decade *= 10;
  return E6[index % E6.size()] * decade;
}

std::string Grouped(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

}  // namespace

std::optional<PaceRate> ParsePace(std::string_view text) {
  if (SameNoCase(text, "max")) return PACE_MAX;
  // Names go before numbers, so "386" is the preset's 1,388,889 operations a second, not 386.
  for (const PacePreset& preset : PACE_PRESETS)
    if (SameNoCase(text, preset.name)) return preset.rate();
  PaceRate value = 0;
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || status != std::errc() || end != text.data() + text.size() ||
      value < PACE_SLOWEST_NUMBER || value > PACE_FASTEST_NUMBER)
    return std::nullopt;
  return value;
}

PaceRate SlowerPace(PaceRate rate) {
  if (rate == PACE_MAX) return FASTEST_STEP;
  PaceRate slower = SLOWEST_STEP;
  for (size_t i = 0; Step(i) < rate && Step(i) <= FASTEST_STEP; ++i)
    if (Step(i) >= SLOWEST_STEP) slower = Step(i);
  // A rate already below 220 stays as it is instead of rising to the slowest step.
  return std::min(slower, rate);
}

PaceRate FasterPace(PaceRate rate) {
  if (rate == PACE_MAX) return PACE_MAX;
  for (size_t i = 0; Step(i) <= FASTEST_STEP; ++i)
    if (Step(i) >= SLOWEST_STEP && Step(i) > rate) return Step(i);
  return PACE_MAX;
}

std::string PaceLabel(PaceRate rate) {
  if (rate == PACE_MAX) return "max";
  for (const PacePreset& preset : PACE_PRESETS)
    if (preset.rate() == rate) return std::string(preset.name) + " (" + Grouped(rate) + " ops/s)";
  return Grouped(rate) + " ops/s";
}

void PaceKeeper::set(PaceRate rate) {
  rate_ = rate;
  started_ = false;
  spent_ = 0;
  granted_ = 0;
}

uint64_t PaceKeeper::wait(uint64_t nowUs) {
  if (rate_ == PACE_MAX) {
    granted_ = spent_ + 1e18;
    return 0;
  }
  if (!started_) {
    // The operations spent so far ran at the old pace; the new one counts from here.
    started_ = true;
    originUs_ = nowUs;
    spent_ = 0;
  }
  const double perUs = double(rate_) / 1e6;
  double due = double(nowUs - originUs_) * perUs;
  // A program that ran slower than its pace makes up a short burst only, not the whole time
  // it spent waiting for a key.
  const double credit = MAX_CREDIT_US * perUs;
  // At 1,000,000 a second the credit is 20,000: with 500,000 due and 100,000 spent, spent_ rises
  // to 480,000.
  if (due - spent_ > credit) spent_ = due - credit;
  if (spent_ <= due) {
    // At least one operation, since 220 a second comes to only 0.22 in a grant.
    granted_ = due + std::max(1.0, GRANT_US * perUs);
    return 0;
  }
  // Rounded up, so that the sleep does not end before the debt is paid: one operation over at 220
  // a second gives 4,546.
  return uint64_t(std::ceil((spent_ - due) / perUs));
}

}  // namespace pc
