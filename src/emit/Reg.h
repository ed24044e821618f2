// One file register as an instruction names it: the text the assembler reads and the RAM address
// its bank is chosen by. Built above emit (symbols/Regs.h), so that an emitter handed one reads its
// bank from the value instead of looking the name up again.
#pragma once

#include <cstdint>
#include <string>

struct Reg {
    std::string text{};    // as the instruction writes it: "W1", "W1H", "_B#VR1", "STATUS", "401"
    uint32_t address = 0;  // its RAM address; 0 when no row or number answers the text
};
