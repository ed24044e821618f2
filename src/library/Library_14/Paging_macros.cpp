// The paging and bank macros that the program's code and the library rely on: F@Call and F@Jump
// (a call or jump from any code page), set@page (the page bits alone), s@b and r@b (RAM bank
// selection tracked in the assembler variable ram_bank). They choose their instructions at assembly
// time; the writer only decides how many page bits and banks they handle.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

// PCLATH bit 3 (and bit 4 on three or four pages) set or cleared for the destination's page.
std::string PageBitLines(const LibraryFile14& f) {
    std::string text;
    if (f.PageBitMode >= 4) text += "\tif ((dest & 2048) == 0)\n\tbcf {PCLATH},3\n\telse\n\tbsf {PCLATH},3\n\tendif\n";
    if (f.PageBitMode == 8) text += "\tif ((dest & 4096) == 0)\n\tbcf {PCLATH},4\n\telse\n\tbsf {PCLATH},4\n\tendif\n";
    return text;
}

// F@Call and F@Jump: page 0 and forward destinations get their page bits; a backward destination in
// page 0 is reached with one clrf.
std::string FarTransferMacro(const LibraryFile14& f, std::string_view name, std::string_view instruction) {
    const std::string bits = PageBitLines(f);
    std::string text = std::string(name) + " macro dest\n";
    if (instruction == "goto" && f.c.set.WatchdogEnabled) text += "\tif($ == dest)\n\tclrwdt\n\tendif\n";
    text += "\tif (dest < 1)\n" + bits + "\telse\n\tif (dest > $)\n" + bits + "\telse\n";
    if (f.PageBitMode >= 4) text += "\tif ((dest & 6144) == 0)\n\tclrf {PCLATH}\n\telse\n" + bits + "\tendif\n";
    text += "\tendif\n\tendif\n\t" + std::string(instruction) + " dest\n\tendm";
    return text;
}

// On one code page set@page has nothing to do; its body then holds a comment, since gpasm crashes
// when it expands a macro whose body is empty.
std::string SetPageMacro(const LibraryFile14& f) {
    std::string body;
    if (f.c.set.WatchdogEnabled) body += "\tif(dest == $)\n\tclrwdt\n\tendif\n";
    body += PageBitLines(f);
    if (body.empty()) body = "; one code page: no page bits to set\n";
    return "set@page macro dest\n" + body + "\tendm";
}

// Each case changes only the bank bits (STATUS bit 5 RP0, bit 6 RP1) that differ between ram_bank
// and the variable's bank.
constexpr std::string_view kBank0Case = R"(	if((varin & 384) == 0)
	if(ram_bank == 1)
	bcf 3,5
	endif
	if(ram_bank == 2)
	bcf 3,6
	endif
	if(ram_bank == 3)
	bcf 3,5
	bcf 3,6
	endif
ram_bank = 0
	endif)";

constexpr std::string_view kBank1Case = R"(	if((varin & 384) == 128)
	if(ram_bank == 0)
	bsf 3,5
	endif
	if(ram_bank == 2)
	bsf 3,5
	bcf 3,6
	endif
	if(ram_bank == 3)
	bcf 3,6
	endif
ram_bank = 1
	endif)";

constexpr std::string_view kBank2Case = R"(	if((varin & 384) == 256)
	if(ram_bank == 0)
	bsf 3,6
	endif
	if(ram_bank == 1)
	bcf 3,5
	bsf 3,6
	endif
	if(ram_bank == 3)
	bcf 3,5
	endif
ram_bank = 2
	endif)";

constexpr std::string_view kBank3Case = R"(	if((varin & 384) == 384)
	if(ram_bank == 0)
	bsf 3,5
	bsf 3,6
	endif
	if(ram_bank == 1)
	bsf 3,6
	endif
	if(ram_bank == 2)
	bsf 3,5
	endif
ram_bank = 3
	endif)";

void WriteBankMacros(LibraryFile14& f) {
    const uint32_t banks = f.c.device.RamBankLimit;
    WriteText(f, "s@b\tmacro varin");
    WriteText(f, kBank0Case);
    if (banks >= 1) WriteText(f, kBank1Case);
    if (banks >= 2) WriteText(f, kBank2Case);
    if (banks >= 3) WriteText(f, kBank3Case);
    WriteText(f, "\tendm");
    WriteText(f, "r@b\tmacro\n\tif((ram_bank & 1) != 0)\n\tbcf 3,5\n\tendif");
    if (banks >= 2) WriteText(f, "\tif((ram_bank & 2) != 0)\n\tbcf 3,6\n\tendif");
    WriteText(f, "ram_bank = 0\n\tendm");
}

} // namespace

void WritePagingMacros(LibraryFile14& f) {
    WriteText(f, FarTransferMacro(f, "F@Call", "call"));
    WriteText(f, FarTransferMacro(f, "F@Jump", "goto"));
    WriteText(f, SetPageMacro(f));
    WriteBankMacros(f);
}

} // namespace lib14
