// The hardware serial port's baud rate register (SPBRG) for a crystal and a baud rate, shared by the
// 14-bit and 16-bit library writers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct HserialValues;

// The crystal's frequency in Hz: XTAL 3 stands for the 3.579545 MHz colour-burst crystal.
uint64_t CrystalHz(uint32_t xtalMHz);

// SPBRG for the divider that TXSTA's BRGH bit (bit 2) selects, F / (64 (n + 1)) or F / (16 (n + 1)).
// The other divider is taken, with BRGH changed to match, when the selected one does not fit the 8-bit
// register, or when it misses the baud rate by more than a receiver tolerates and the other comes
// closer. False when neither fits (a zero crystal or baud included), the values left as they were.
bool ComputeSpbrg(uint64_t clockHz, HserialValues& h);

// The refusal of a baud rate that no divider reaches. A rate the program never declared is named as
// the default it is, so that the message does not point at a declaration that is not there.
std::string BaudOutOfReachText(std::string_view port, uint32_t baud, bool declared, int xtalMHz);
