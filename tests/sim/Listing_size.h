// What gpasm reports for a program assembled alone: how much program memory it used (words on the
// 12- and 14-bit cores, bytes on PIC18, as its listing counts them) and where Start@ (and the 12-bit
// library's J@code) landed. The
// library tests compare the writers' own counts with these.
#pragma once

#include <cstdint>
#include <string>

namespace kxsim {

struct ListingSize {
    uint64_t memoryUsed = 0; // the listing's "Program Memory Words Used" or "... Bytes Used"
    uint64_t startAddress = 0;
    // Where J@code landed, the first word of the 12-bit library's jumped code (0 when it is absent).
    uint64_t jumpedCodeAddress = 0;
    std::string problem; // empty when gpasm assembled it and Start@ was found
};

ListingSize AssembleAlone(const std::string& asmText);

} // namespace kxsim
