// The assembler macros of the 12-bit library, which the program's code and the routines invoke. They
// hide what the 12-bit core cannot do directly: TRIS and OPTION can only be written (every write goes
// to the RAM shadow and then to the register), code pages of 512 words are chosen by STATUS bits 5 and
// 6, RAM banks of 32 bytes by FSR bits 5 and 6, and the two-level hardware stack is relieved by a
// software GOSUB stack. The writer fits each macro to the device (its ports, its program memory, its
// banks, the watchdog); the macros choose their instructions at assembly time. Definitions take no
// program words.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"
#include "library/Library_writers.h"
#include "symbols/Gosub_nesting.h"

namespace lib12 {

namespace {


std::string Number(uint32_t value) { return std::to_string(value); }

// More than one code page of 512 words.
bool IsPaged(const LibraryFile& f) { return f.c.device.ProgramMemorySize >= 1024; }

// STATUS bit 5 (and bit 6 on 2048 words) set or cleared for the page of the address that `head` tests:
// "\tif ((dest & " or "\tif (((ret@lab) & ".
std::string PageBitLines(LibraryFile& f, std::string_view head) {
    const uint32_t size = f.c.device.ProgramMemorySize;
    const std::string status = AddressText(f, "STATUS");
    std::string text;
    if (size >= 1024) text += std::string(head) + "512) == 0)\n\tbcf " + status + ",5\n\telse\n\tbsf " + status + ",5\n\tendif\n";
    if (size >= 2048) text += std::string(head) + "1024) == 0)\n\tbcf " + status + ",6\n\telse\n\tbsf " + status + ",6\n\tendif\n";
    return text;
}

// The page bits F@Call, F@Jump and set@page write for dest: none when all the program's code lies in
// page 0, where every jump and call leaves them clear (the return stubs at the top of memory,
// which select their own pages, clear them again on the way back).
std::string DestPageBitLines(LibraryFile& f) { return f.c.drv.measure.inPageZero ? std::string() : PageBitLines(f, "\tif ((dest & "); }

// The TRIS macros take a port register and change its direction through the port's shadow.
void WriteTrisMacros(LibraryFile& f) {
    const auto ports = PortsOf(f);
    std::string wregByte = "tris_wreg_byte macro byteout\n";
    std::string byteWreg = "tris_byte_wreg macro bytein\n";
    std::string numByte = "tris_num_byte macro numin,byteout\n\tmovlw numin\n";
    std::string numBit = "tris_num_bit macro numin,varout,bitout\n";
    for (const PortShadow& p : ports) {
        const std::string port = AddressText(f, p.port);
        const std::string shadow = AddressText(f, p.shadow);
        wregByte += "\tif (byteout == " + port + ")\n\tmovwf " + shadow + "\n\ttris " + port + "\n\tendif\n";
        byteWreg += "\tif (bytein == " + port + ")\n\tmovfw " + shadow + "\n\tendif\n";
        numByte += "\tif (byteout == " + port + ")\n\tmovwf " + shadow + "\n\tendif\n";
        numBit += "\tif (varout == " + port + ")\n\tif ((numin & 1) == 1)\n\tbsf " + shadow + ",bitout\n\telse\n\tbcf " + shadow +
                  ",bitout\n\tendif\n\tmovfw " + shadow + "\n\ttris " + port + "\n\tendif\n";
    }
    numByte += "\ttris byteout\n";
    for (std::string* text : {&wregByte, &byteWreg, &numByte, &numBit}) WriteText(f, *text + "\tendm");
}

// F@Call and F@Jump: the page bits of the destination, set or cleared one by one, then the call or
// jump. On this core the page bits share STATUS with the carry, the digit carry and the zero flag,
// which the code hands to routines and routines hand back (c2@fb takes the bit to write in the
// carry, and a GOSUB or CALL must reach the program's own routine with the flags as they were), so
// page 0 is never chosen by clearing the whole register. The text is the same in both assembler
// passes, whatever dest is.
//
// A call on this core clears bit 8 of the program counter: it reaches only the first 256 words of
// each 512-word page, and the assembler silently drops the bit of a destination beyond them. So
// F@Call refuses such a destination instead of calling 256 words short of it.
std::string FarTransferMacro(LibraryFile& f, std::string_view name, std::string_view instruction) {
    std::string text = std::string(name) + " macro dest\n";
    if (instruction == "call" && f.c.device.ProgramMemorySize > 256)
        text += "\tif ((dest & 256) != 0)\n\terror \"CALL reaches only the first 256 words of each 512-word page on this core: "
                "use GOSUB for this label, or place it earlier\"\n\tendif\n";
    if (instruction == "goto" && f.c.set.WatchdogEnabled) text += "\tif ($ == dest)\n\tclrwdt\n\tendif\n";
    text += DestPageBitLines(f) + "\t" + std::string(instruction) + " dest\n";
    return text + (instruction == "goto" ? "\tendm " : "\tendm");
}

// On one code page without the watchdog set@page has nothing to do; its body then holds a comment,
// since gpasm crashes when it expands a macro whose body is empty.
std::string SetPageMacro(LibraryFile& f) {
    std::string body;
    if (f.c.set.WatchdogEnabled) body += "\tif(dest == $)\n\tclrwdt\n\tendif\n";
    body += DestPageBitLines(f);
    if (body.empty()) body = "; one code page: no page bits to set\n";
    return "set@page macro dest\n" + body + "\tendm";
}

// Each use of gosub numbers itself (G@C) and puts a return stub of 3 + size/1024 words at the top of
// program memory, below the top word and below the stubs of the earlier uses. The use pushes its
// number (go@sub), or writes it into S@ST where GOSUBs never nest; RETURN points FSR at the number
// on top of the stack (or leaves it in S@ST) and enters stub 1; each stub counts the number down and
// passes control to the stub below it until the count ends at the stub of the gosub that called,
// which jumps back behind that gosub.
//
// A stub passes control with a plain goto, which stays in the page STATUS selects. On a part of
// several pages the stubs are placed in slots (G@S) and the slot whose successor lies in the next
// page down holds a bridge instead of a stub: it selects that page and jumps on. The bridge counts
// nothing, so the numbers of the stubs still run 1, 2, 3 along the chain.
std::string GosubMacro(LibraryFile& f) {
    // A program with no GOSUB statement of its own declares no stack for one: its macro, which only
    // its assembler text could use, keeps the general form.
    const bool oneEntry = GosubKeepsOneEntry(f.c) && f.c.stmt.GosubStubCount > 0;
    const std::string count = AddressText(f, oneEntry ? "S@ST" : "INDF");
    const std::string push = oneEntry ? "\tmovwf " + count : "\tF@Call go@sub";
    const std::string size = Number(f.c.device.ProgramMemorySize);
    const std::string stubWords = "(3 + (" + size + " >> 10))";
    const auto slotAddress = [&](const std::string& slot) { return "(" + size + " - (" + slot + " * " + stubWords + ") - 1)"; };
    std::string text = "Gosub macro dest\n\tlocal ret@lab\nP@L = $\nG@C = G@C + 1\n";
    std::string slot = "G@C";
    if (IsPaged(f)) {
        slot = "G@S";
        text += "G@S = G@S + 1\nG@B = " + slotAddress("(G@S + 1)") + "\n\tif ((" + slotAddress("G@S") + " >> 9) != (G@B >> 9))\n\tOrg " +
                slotAddress("G@S") + "\n" + PageBitLines(f, "\tif ((G@B & ") + "\tgoto G@B\nG@S = G@S + 1\n\tendif\n";
    }
    return text + "\tOrg " + slotAddress(slot) + "\n\tdecfsz " + count + ",f\n\tgoto $ - 4 - (" + size + " >> 10)\n" +
           PageBitLines(f, "\tif (((ret@lab) & ") + "\tgoto ret@lab\n\torg P@L\n\tmovlw G@C\n" + push + "\n\tF@Jump dest\nret@lab\nendm";
}

// The FSR bank bits changed from one bank to another: bit 5 first, then bit 6.
std::string BankChange(const std::string& fsr, uint32_t from, uint32_t to) {
    std::string text;
    for (const uint32_t bit : {5u, 6u}) {
        const uint32_t mask = bit == 5 ? 1 : 2;
        if ((from & mask) != (to & mask)) text += std::string((to & mask) ? "\tbsf " : "\tbcf ") + fsr + "," + Number(bit) + "\n";
    }
    return text;
}

// s@b selects the bank of varin from the bank that ram_bank says is selected, changing only the bits
// that differ; r@b goes back to bank 0.
void WriteBankMacros(LibraryFile& f) {
    const std::string fsr = AddressText(f, "FSR");
    std::string text = "s@b macro varin\n";
    for (uint32_t bank = 0; bank <= 3 && bank <= f.c.device.RamBankLimit; ++bank) {
        text += "\tif ((varin & 96) == " + Number(bank * 32) + ")\n";
        for (uint32_t from = 0; from <= 3; ++from)
            if (from != bank) text += "\tif (ram_bank == " + Number(from) + ")\n" + BankChange(fsr, from, bank) + "\tendif\n";
        text += "ram_bank = " + Number(bank) + "\n\tendif\n";
    }
    WriteText(f, text + "\tendm");
    WriteText(f, "r@b macro\n\tif ((ram_bank & 1) != 0)\n\tbcf " + fsr + ",5\n\tendif\n\tif ((ram_bank & 2) != 0)\n\tbcf " + fsr +
                     ",6\n\tendif\nram_bank = 0\n\tendm");
}

// A move into a TRIS or OPTION shadow also loads the register from W ("byte tail", testing `target`),
// or from the shadow after a bit of it changed ("bit tail").
std::string ByteTail(LibraryFile& f, std::string_view target) {
    std::string text;
    for (const PortShadow& p : PortsOf(f))
        text += "\tif (" + std::string(target) + " == " + AddressText(f, p.shadow) + ")\n\ttris " + AddressText(f, p.port) + "\n\tendif\n";
    return text + "\tif (" + std::string(target) + " == " + AddressText(f, "OPTION_REG") + ")\n\toption\n\tendif\n";
}

std::string BitTail(LibraryFile& f) {
    std::string text;
    for (const PortShadow& p : PortsOf(f))
        text += "\tif (varout == " + AddressText(f, p.shadow) + ")\n\tmovfw varout\n\ttris " + AddressText(f, p.port) + "\n\tendif\n";
    return text + "\tif (varout == " + AddressText(f, "OPTION_REG") + ")\n\tmovfw varout\n\toption\n\tendif\n";
}

// A zero into a shadow is a clrf, which leaves W as it was: W is cleared for the tail's tris or
// option. Only the shadows of the ports the device has are named, since only they are defined.
std::string ZeroIntoShadowTest(LibraryFile& f) {
    std::string test;
    for (const PortShadow& p : PortsOf(f)) test += "(byteout == " + std::string(p.shadow) + ") | ";
    return "\tif (" + test + "(byteout == " + AddressText(f, "OPTION_REG") + "))\n";
}

void WriteTypedMoves(LibraryFile& f) {
    const std::string byteTail = ByteTail(f, "byteout");
    const std::string bitTail = BitTail(f);
    const std::string status = AddressText(f, "STATUS");
    // Operands in one bank are moved directly; across banks the bit travels in a STATUS flag.
    const std::string sameBank = "\tif ((bytein & 65504) == (varout & 65504))\n";
    const std::string sameBankBits = "\tif ((varin & 65504) == (varout & 65504))\n";
    const std::string macros[] = {
        "wreg_byte macro byteout\n\ts@b byteout\n\tmovwf byteout\n" + byteTail + "\tr@b\n",
        "wreg_bit macro varout,bitout\n\ts@b varout\n\tandlw 1\n\tbtfsc " + status + ",2\n\tbcf varout,bitout\n\tbtfss " + status +
            ",2\n\tbsf varout,bitout\n" + bitTail + "\tr@b\n",
        "wreg_word macro wordout\n\ts@b wordout + 1\n\tclrf wordout + 1\n\ts@b wordout\n\tmovwf wordout\n\tr@b\n",
        "byte_wreg macro bytein\n\ts@b bytein\n\tmovfw bytein\n\tr@b\n",
        "byte_byte macro bytein,byteout\n\ts@b bytein\n\tmovfw bytein\n\ts@b byteout\n\tmovwf byteout\n" + byteTail + "\tr@b\n",
        "byte_bit macro bytein,varout,bitout\n" + sameBank +
            "\ts@b bytein\n\tbtfsc bytein,0\n\tbsf varout,bitout\n\tbtfss bytein,0\n\tbcf varout,bitout\n\telse\n\ts@b bytein\n\trrf "
            "bytein,w\n\ts@b varout\n\tbtfsc " +
            status + ",0\n\tbsf varout,bitout\n\tbtfss " + status + ",0\n\tbcf varout,bitout\n\tendif\n" + bitTail + "\tr@b\n",
        "byte_word macro bytein,wordout\n\ts@b bytein\n\tmovfw bytein\n\ts@b wordout\n\tmovwf wordout\n\ts@b wordout + 1\n\tclrf wordout "
        "+ 1\n\tr@b\n",
        "num_wreg macro numin\n\tmovlw (numin & 255)\n",
        "num_byte macro numin,byteout\n\tif (numin == 0)\n\ts@b byteout\n\tclrf byteout\n" + ZeroIntoShadowTest(f) +
            "\tclrw\n\tendif\n\telse\n\ts@b byteout\n\tmovlw (numin & 255)\n\tmovwf byteout\n\tendif\n" + byteTail + "\tr@b\n",
        "num_bit macro numin,varout,bitout\n\tif ((numin & 1) == 1)\n\ts@b varout\n\tbsf varout,bitout\n\telse\n\ts@b varout\n\tbcf "
        "varout,bitout\n\tendif\n" +
            bitTail + "\tr@b\n",
        "num_word macro numin,wordout\n\tif ((numin & 255) == 0)\n\ts@b wordout\n\tclrf wordout\n\telse\n\ts@b wordout\n\tmovlw (numin & "
        "255)\n\tmovwf wordout\n\tendif\n\tif ((numin >> 8) == 0)\n\ts@b wordout + 1\n\tclrf wordout + 1\n\telse\n\ts@b wordout + "
        "1\n\tmovlw (numin >> 8)\n\tmovwf wordout + 1\n\tendif\n\tr@b\n",
        "bit_wreg macro varin,bitin\n\ts@b varin\n\tmovlw 0\n\tbtfsc varin,bitin\n\tmovlw 1\n\tr@b\n",
        "bit_byte macro varin,bitin,byteout\n\ts@b varin\n\tmovlw 0\n\tbtfsc varin,bitin\n\tmovlw 1\n\twreg_byte byteout\n",
        "bit_bit macro varin,bitin,varout,bitout\n" + sameBankBits +
            "\ts@b varout\n\tbtfsc varin,bitin\n\tbsf varout,bitout\n\tbtfss varin,bitin\n\tbcf varout,bitout\n\telse\n\ts@b varin\n\tbcf "
            "STATUS,DC\n\tbtfsc varin,bitin\n\tbsf STATUS,DC\n\ts@b varout\n\tbtfsc " +
            status + ",1\n\tbsf varout,bitout\n\tbtfss " + status + ",1\n\tbcf varout,bitout\n\tendif\n" + bitTail + "\tr@b\n",
        "bit_word macro varin,bitin,wordout\n\ts@b varin\n\tmovlw 0\n\tbtfsc varin,bitin\n\tmovlw 1\n\twreg_word wordout\n",
        "word_wreg macro wordin\n\tbyte_wreg wordin\n",
        "word_byte macro wordin,byteout\n\tbyte_byte wordin,byteout\n",
        "word_bit macro wordin,varout,bitout\n\tbyte_bit wordin,varout,bitout\n",
        "word_word macro wordin,wordout\n\ts@b wordin\n\tmovfw wordin\n\ts@b wordout\n\tmovwf wordout\n" + ByteTail(f, "wordout") +
            "\tbyte_byte wordin + 1,wordout + 1\n",
    };
    for (const std::string& macro : macros) WriteText(f, macro + "\tendm");
}

} // namespace

void WriteMacros(LibraryFile& f) {
    WriteTrisMacros(f);
    WriteText(f, SetPageMacro(f));
    WriteText(f, FarTransferMacro(f, "F@Call", "call"));
    WriteText(f, FarTransferMacro(f, "F@Jump", "goto"));
    WriteText(f, GosubMacro(f));
    WriteBankMacros(f);
    WriteTypedMoves(f);
}

} // namespace lib12

uint64_t GosubChainWords(uint32_t programWords, uint32_t gosubs) {
    const int64_t stub = 3 + (programWords >> 10);
    const auto slotAddress = [&](int64_t slot) { return static_cast<int64_t>(programWords) - slot * stub - 1; };
    int64_t slots = 0;
    for (uint32_t n = 0; n < gosubs; ++n) {
        ++slots;
        const bool bridge = programWords >= 1024 && slotAddress(slots) >= 0 && (slotAddress(slots) >> 9) != (slotAddress(slots + 1) >> 9);
        if (bridge) ++slots;
    }
    return static_cast<uint64_t>(slots * stub);
}
