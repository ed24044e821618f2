// State of the message reporters and the assembler line emitter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Messages {
    std::vector<std::string> ErrorMemo; // the message list, saved as the result file
    uint32_t ErrorCount = 0;
    bool ErrorOnLine = false;
    bool WarningIssued = false;
};

struct AsmOutput {
    std::vector<std::string> asmlist; // assembler text, kept in pass 4 only
    int CurrentRamBank = 0;           // the bank the generated code is known to have selected
};
