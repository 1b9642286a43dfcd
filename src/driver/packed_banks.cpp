// The eleven bank-select variants of the super-VGA chips. Each stores the bank into currentBank
// first, then programs the chip so that the 64 KiB window at A000h shows bank b (64 KiB units;
// a chip with finer granularity gets b scaled here). Chips with separate read and write banks
// get the same bank in both.
#include "driver/adapter_io.h"
#include "driver/packed.h"

namespace {

// Miscellaneous output bit 5 (the odd/even page select) carries one bank bit on Ahead A and
// Video Seven.
constexpr uint8_t MISC_PAGE_BIT = 0x20;
void setMiscPageBit(bool set) {
  uint8_t misc = inb(MISC_OUTPUT_READ_PORT);
  outb(MISC_OUTPUT_WRITE_PORT, uint8_t(set ? misc | MISC_PAGE_BIT : misc & ~MISC_PAGE_BIT));
}

// Ahead A: bank bit 0 in the page bit, bits 1-3 in the low bits of the segment register.
void selectBankAheadA(uint8_t b) {
  driverState.currentBank = b;
  setMiscPageBit(b & 1);
  changeIndexedRegister(GRAPHICS_PORT, 0x0D, 0x07, uint8_t(b >> 1));
}

// Ahead B: read bank in the low nibble, write bank in the high nibble.
void selectBankAheadB(uint8_t b) {
  driverState.currentBank = b;
  setIndexedRegister(GRAPHICS_PORT, 0x0D, uint8_t(b + (b << 4)));
}

// ATI: extended register B2h, bank in bits 1-4 (both directions). Read, change and write back
// with interrupts off, so nothing between the read and the write sees the index moved.
void selectBankAti(uint8_t b) {
  driverState.currentBank = b;
  disableInterrupts();
  uint8_t old = readIndexedRegister(ATI_EXTENDED_PORT, 0xB2);
  setIndexedRegister(ATI_EXTENDED_PORT, 0xB2, uint8_t((old & 0xE1) | (b << 1)));
  enableInterrupts();
}

// Chips and Technologies: register 10h counts 16 KiB units.
void selectBankChips(uint8_t b) {
  driverState.currentBank = b;
  setIndexedRegister(CHIPS_EXTENDED_PORT, 0x10, uint8_t(b << 2));
}

// Paradise: unlock (register 0Fh = 05h), then PR0A at register 09h counts 4 KiB units.
void selectBankParadise(uint8_t b) {
  driverState.currentBank = b;
  setIndexedRegister(GRAPHICS_PORT, 0x0F, 0x05);
  setIndexedRegister(GRAPHICS_PORT, 0x09, uint8_t(b << 4));
}

// Trident: the bank register at sequencer 0Eh takes the bank with bit 1 inverted.
void setTridentBank(uint8_t b) { setIndexedRegister(SEQUENCER_PORT, 0x0E, uint8_t(b ^ 2)); }

// Trident version 2: the 64 KiB window at A000h (graphics register 6, memory map 01), and a
// read of the version register, which puts the chip's registers in their new-mode meaning.
void selectBankTrident2(uint8_t b) {
  driverState.currentBank = b;
  changeIndexedRegister(GRAPHICS_PORT, 0x06, 0x0C, 0x04);
  readIndexedRegister(SEQUENCER_PORT, 0x0B);
  setTridentBank(b);
}

void selectBankTrident3(uint8_t b) {
  driverState.currentBank = b;
  setTridentBank(b);
}

// ET3000: segment select 3CDh, write bank in bits 0-2, read bank in bits 3-5, bit 6 the 64 KiB
// segment size.
void selectBankEt3000(uint8_t b) {
  driverState.currentBank = b;
  outb(TSENG_SEGMENT_PORT, uint8_t(b | (b << 3) | 0x40));
}

// ET4000: segment select 3CDh, write bank in the low nibble, read bank in the high nibble.
void selectBankEt4000(uint8_t b) {
  driverState.currentBank = b;
  outb(TSENG_SEGMENT_PORT, uint8_t(b | (b << 4)));
}

// Video Seven: bank bit 0 in sequencer F9h, bit 1 in the page bit, bits 2-3 in both nibble
// halves of the low nibble of sequencer F6h (read and write bank).
void selectBankVideo7(uint8_t b) {
  driverState.currentBank = b;
  setIndexedRegister(SEQUENCER_PORT, 0xF9, uint8_t(b & 1));
  uint8_t high = uint8_t(b & 0x0C);
  changeIndexedRegister(SEQUENCER_PORT, 0xF6, 0x0F, uint8_t(high | (high >> 2)));
  setMiscPageBit(b & 2);
}

// Genoa: sequencer 06h, write bank in bits 0-2, read bank in bits 3-5, bit 6 the 64 KiB
// segment size.
void selectBankGenoa(uint8_t b) {
  driverState.currentBank = b;
  setIndexedRegister(SEQUENCER_PORT, 0x06, uint8_t(b | (b << 3) | 0x40));
}

}  // namespace

const BankSelect bankSelectVariants[BANK_SELECT_VARIANTS + 1] = {
    nullptr,            selectBankAheadA,   selectBankAheadB,   selectBankAti,
    selectBankChips,    selectBankParadise, selectBankTrident2, selectBankTrident3,
    selectBankEt3000,   selectBankEt4000,   selectBankVideo7,   selectBankGenoa,
};
