// The samples of the statement table's statements: for each statement word a program fragment that
// compiles, over the declarations and labels of SampleHead, with "|" where the statement's operands
// end. Tests that sweep every statement take their cases from here, so a statement added to the table
// without a sample here fails them.
#pragma once

#include <string>
#include <string_view>

#include "frontend/Dispatcher.h"

namespace kxtest {

constexpr std::string_view kSample18 = "18F452";

struct StatementSample {
    std::string device; // the DEVICE of the program
    std::string text;   // the statement's lines with its marker; empty when the word has no sample
};

StatementSample SampleOf(std::string_view word, DispatchStep step);

// The variables X, Y (BYTE), W (WORD), D (DWORD), F (FLOAT), B (BIT), A[8] (BYTE) and the labels L,
// ISR, ISR2, DBG and START that the samples name; the 12-bit core's head has no DWORD or FLOAT.
const std::string& SampleHead(bool core12);

} // namespace kxtest
