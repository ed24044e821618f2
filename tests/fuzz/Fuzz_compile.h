// One compilation of arbitrary bytes as a program, in this process, with the checks that every
// compilation must pass whatever its input: shared by the libFuzzer target and the replay of the
// kept findings in the test suite.
#pragma once

#include <string>
#include <vector>

namespace kxfuzz {

// Between the program and an include file in an input: the text after it becomes DEFS.INC,
// beside the program, so that INCLUDE "DEFS.INC" reaches fuzzed include text too.
inline constexpr const char* kIncludeSeparator = "\n#####\n";

struct FuzzOutcome {
    bool succeeded = false;
    std::vector<std::string> result; // the result file's lines
    std::vector<std::string> broken; // the checks that did not hold; empty when all held
};

// Compiles input as FUZZ.BAS in folder (which must exist and end in '/'), with the INC folder of
// compilerFolder; without the assembler unless assemble is set.
FuzzOutcome CompileFuzzInput(const std::string& folder, const std::string& input, const std::string& compilerFolder, bool assemble);

} // namespace kxfuzz
