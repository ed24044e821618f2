// The hardware serial port's baud rate register (SPBRG) for a crystal and a baud rate, shared by the
// 14-bit and 16-bit library writers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct HserialValues;

// The crystal's frequency in Hz: XTAL 3 stands for the 3.579545 MHz colour-burst crystal.
uint64_t CrystalHz(uint32_t xtalMHz);

// SPBRG for the divider that TXSTA's BRGH bit (bit 2) selects, F / (64 (n + 1)) or F / (16 (n + 1)).
// The other divider is taken, with BRGH changed to match, when the selected one does not fit the 8-bit
// register, or when it misses the baud rate by more than a receiver tolerates and the other comes
// closer. False when neither fits (a zero crystal or baud included), or when the nearest misses the
// rate by more than 3%, the values left as they were.
bool ComputeSpbrg(uint64_t clockHz, HserialValues& h);

// The refusal of a baud rate that no divider reaches. A rate the program never declared is named as
// the default it is, so that the message does not point at a declaration that is not there.
std::string BaudOutOfReachText(std::string_view port, uint32_t baud, bool declared, int xtalMHz);

// The software serial routines (RSOUT, RSIN and their bit delay sr@dly) time a bit with the
// microsecond delay, which can time no count below its entry allowance: the count it takes off for
// its own entry and exit, read from its template as the first literal after "dlus@w" (256 - N).
uint32_t DelayEntryAllowance(std::string_view delayTemplate);

// DELAYMS's own millisecond loop, written where nothing else needs the microsecond delay. Every core
// spends the same cycles on it per millisecond: 6 on the count's decrement and test, 4 loading the
// two counts, 3 per pass of the inner count less 1 for its last, then for each further run 3 on the
// outer count and 767 on 256 passes of the inner one, 2 on the outer count's last test, 2 on the
// jump back, and the pad. So a millisecond is 13 + 3 inner + 770 (outer - 1) + pad cycles, made
// exactly the crystal's cycles per millisecond (the 3.58 MHz crystal's 894.9 rounded to 895).
struct MillisecondLoop {
    uint32_t outer; // runs of the inner count, 1 to 256 (256 loaded as 0)
    uint32_t inner; // passes of its first run, 1 to 256 (256 loaded as 0); later runs take 256
    // Template lines of the pad: the watchdog's clear when it runs, then the two-cycle jump and a
    // nop for the cycles the counts leave over (at most 4 besides the clear).
    std::string pad;
};
MillisecondLoop MillisecondLoopFor(uint32_t xtalMHz, bool watchdog, std::string_view twoCycleJump);

// The refusal of a SERIAL_BAUD the software serial routines cannot keep, or nothing. The bit delay is
// the bit time less the overhead microseconds of the bit loop, which takes 13 instruction cycles
// around the delay. A delay below the microsecond delay's allowance would come out longer than asked
// (the message names the fastest rate the crystal reaches); a bit time that whole microseconds miss
// by more than 3% would put the last bits outside a receiver's sampling window.
std::optional<std::string> SoftwareBaudRefusal(uint32_t baud, int xtalMHz, int32_t bitDelay, uint32_t allowance);
