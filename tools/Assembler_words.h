// The words gpasm reserves (its directives and the instructions of a core): a program name spelt
// like one of them would be read by the assembler as that word, so the compiler refuses it at its
// declaring line. They are found in gpasm itself, not kept by hand.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Runs of name characters in gpasm's executable, where its directive and instruction tables keep
// their names: upper case, a letter or "_" first, as a program could spell a name.
std::vector<std::string> AssemblerWordCandidates(std::string_view executableBytes);

// The 1-based line numbers that gpasm's output flags for the file it assembled ("F.asm:12:Error...",
// "F.asm:12:Warning[203] Found opcode in column 1"...), each with its messages.
std::map<size_t, std::string> FlaggedLines(std::string_view output, std::string_view fileName);

struct AssemblerWords {
    std::set<std::string> words;        // every word gpasm will not take as a name
    std::set<std::string> instructions; // those of them it reads as instructions of the core
};

// The candidates gpasm will not take as a name on the processor ("p16f877a"): those it reads as a
// directive or an instruction in column 1, or refuses in an equate. The work folder receives the
// probe file and gpasm's outputs.
AssemblerWords ProbeAssemblerWords(const std::string& gpasm, const std::string& processor, const std::vector<std::string>& candidates,
                                   const std::string& workFolder);
