#include "platform/dos/dos.h"

namespace pc {

namespace {

// Days from 1 March of year 0 (proleptic Gregorian), and back: the usual civil calendar sums.
int32_t DaysFromCivil(int year, int month, int day) {
  year -= month <= 2;
  int era = year / 400;
  int yearOfEra = year - era * 400;
  int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

DosDate CivilFromDays(int32_t days) {
  int era = days / 146097;
  int dayOfEra = days - era * 146097;
  int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int monthIndex = (5 * dayOfYear + 2) / 153;
  int day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  int month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  int year = yearOfEra + era * 400 + (month <= 2);
  return {year, month, day};
}

const int32_t DOS_EPOCH = DaysFromCivil(1980, 1, 1);

}  // namespace

Dos::Dos(Machine& machine, Clock& clock)
    : memory_(machine.memory()), clock_(clock), dayNumber_(DaysFromCivil(1993, 1, 1) - DOS_EPOCH) {
  machine.attachInterrupt(0x21, *this);
}

DosDate Dos::date() const { return CivilFromDays(dayNumber_ + DOS_EPOCH); }

void Dos::setDate(DosDate date) {
  dayNumber_ = DaysFromCivil(date.year, date.month, date.day) - DOS_EPOCH;
}

uint32_t Dos::readClock() {
  bool midnight = false;
  uint32_t ticks = clock_.read(midnight);
  if (midnight) ++dayNumber_;
  return ticks;
}

void Dos::serviceInterrupt(uint8_t, Registers& r) {
  switch (r.ah) {
    case 0x2A: {  // get date: cx year, dh month, dl day, al day of week (0 = Sunday)
      readClock();
      DosDate d = date();
      r.cx = uint16_t(d.year);
      r.dh = uint8_t(d.month);
      r.dl = uint8_t(d.day);
      r.al = uint8_t((dayNumber_ + 2) % 7);  // 1 January 1980 was a Tuesday
      break;
    }
    case 0x2C: {  // get time: ch hours, cl minutes, dh seconds, dl hundredths
      uint64_t hundredths = uint64_t{readClock()} * 6553600 / 1193182;
      r.ch = uint8_t(hundredths / 360000);
      r.cl = uint8_t(hundredths / 6000 % 60);
      r.dh = uint8_t(hundredths / 100 % 60);
      r.dl = uint8_t(hundredths % 100);
      break;
    }
    case 0x35: {  // get interrupt vector al: es:bx
      uint32_t vector = memory_.readDword(uint32_t{r.al} * 4);
      r.bx = uint16_t(vector);
      r.es = uint16_t(vector >> 16);
      break;
    }
    default:
      break;
  }
}

}  // namespace pc
