/*
 * Runs gpasm on the text in a temporary directory, then reads the listing back for the memory
 * total and the symbol addresses.
 */
#include "Listing_size.h"

#include "SimHarness.h"
#include "TestSupport.h"

namespace kxsim {

ListingSize AssembleAlone(const std::string& asmText) {
    ListingSize size;
    kxtest::TempDir dir;
    dir.Write("PROG.asm", asmText);
    const auto assembled = kxtest::RunProcess({"gpasm", "-k", "-w", "2", "-i", "-e", "OFF", "PROG.asm"}, dir.path(), 60);
    // Returning here leaves every number at 0, so a caller must look at problem before using them.
    if (assembled.exitStatus != 0) {
        size.problem = "gpasm failed: " + assembled.out + assembled.err;
        return size;
    }
    const auto lines = kxtest::ReadLines(dir.path() + "PROG.lst");
    for (const std::string label : {"Program Memory Words Used:", "Program Memory Bytes Used:"}) {
        for (const auto& line : lines) {
            const size_t at = line.find(label);
            // stoull skips the blanks after the label, so "Used:   123" gives 123; when neither
            // label is found memoryUsed stays 0 and problem stays empty.
            if (at != std::string::npos) size.memoryUsed = std::stoull(line.substr(at + label.size()));
        }
    }
    const auto listing = ReadListing(lines);
    const auto start = listing.symbols.find("START@");
    // The memory count already read is kept even when this sets problem.
    if (start == listing.symbols.end()) size.problem = "no Start@ in the listing";
    else size.startAddress = start->second;
    if (const auto jumped = listing.symbols.find("J@CODE"); jumped != listing.symbols.end()) size.jumpedCodeAddress = jumped->second;
    return size;
}

} // namespace kxsim
