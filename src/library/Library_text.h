// Writing run-time library text, for every core family's writer: template expansion, the count of
// program memory the written instructions take, requests between routine blocks, and what a support
// include assembles to.
//
// A routine family holds its routine texts as raw-string templates that read like the assembler they
// become, and a list of its blocks in the order in which they stand in the file; each block is gated
// by one request flag. A writer concatenates its families' lists in their fixed place order and walks
// it once (WriteRoutineBlocks): a block that calls another routine requests it with Request(), and
// since every routine a block calls stands later in the order, one pass writes the whole closure of
// the requests.
//
// Template lines follow the library's own line form: a label in column 1 followed by one blank or TAB
// and the instruction, or a TAB and the instruction; lower-case mnemonics; relative jumps as "$ + n".
// A hole {NAME} is replaced by the decimal RAM address of the register or work variable NAME; a
// lower-case hole {name} by a value the writer computed and passed in. {fill} is always available:
// "clrwdt" with the watchdog in use, "nop" otherwise (one instruction and one cycle either way).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/DeviceState.h"
#include "symbols/LibraryRequests.h"

struct Compiler;

namespace libtext {

using RequestFlag = bool LibraryRequests::*;

// A computed value for a lower-case {name} hole.
struct Hole {
    std::string_view name;
    std::string text;
};

// A block's place in the fixed order, for the check that a request names a block still ahead.
struct BlockPlace {
    std::string_view label; // its first label, for messages
    RequestFlag gate;
};

// The value the support includes test as _CORE: 12, 14, or 16 for the 16-bit core (PIC18).
int IncludeCoreNumber(Core core);

// The state of one library file while it is written, for the core whose writer it is. The core
// decides the unit of CodeSize: program words on the 12- and 14-bit cores, bytes on the 16-bit
// core, as the assembler's listing counts.
struct LibraryText {
    LibraryText(Compiler& compiler, Core writerCore) : c(compiler), core(writerCore) {}
    LibraryText(const LibraryText&) = delete;
    LibraryText& operator=(const LibraryText&) = delete;
    Compiler& c;
    const Core core;
    std::vector<std::string> lines;
    // Program memory taken by the instruction lines written through WriteCode and by the includes
    // whose size a writer added.
    uint32_t CodeSize = 0;
    // The block order, and how many of its blocks have been passed (written or skipped): a request
    // must name a block that is still ahead.
    std::vector<BlockPlace> order;
    size_t blocksPassed = 0;
    const BlockPlace* writing = nullptr; // the block being written, if any
    // Names written into the text for want of a declared address, and other internal faults; each is
    // reported once when the file is done.
    std::vector<std::string> undeclaredNames;
    std::vector<std::string> internalErrors;
};

// One block of a writer's fixed order: written when its gate is set.
template <class File>
struct RoutineBlock {
    std::string_view label;
    RequestFlag gate;
    void (*write)(File& f);
};

// Walks the blocks once in their order, writing each whose gate is set when it is reached.
template <class File>
void WriteRoutineBlocks(File& f, const std::vector<RoutineBlock<File>>& blocks) {
    f.order.clear();
    for (const auto& block : blocks) f.order.push_back({block.label, block.gate});
    for (size_t k = 0; k < blocks.size(); ++k) {
        ++f.blocksPassed;
        if (!(f.c.need.*blocks[k].gate)) continue;
        f.writing = &f.order[k];
        blocks[k].write(f);
    }
    f.writing = nullptr;
}

// The families' block lists joined in the order given.
template <class File>
std::vector<RoutineBlock<File>> JoinBlocks(std::initializer_list<std::span<const RoutineBlock<File>>> families) {
    std::vector<RoutineBlock<File>> order;
    for (const auto family : families) order.insert(order.end(), family.begin(), family.end());
    return order;
}

// Routine text: each line is expanded and written, and each instruction line adds its size to
// CodeSize.
void WriteCode(LibraryText& f, std::string_view text, std::initializer_list<Hole> holes = {});
// Definitions, directives, equates and comments: expanded and written, never counted.
void WriteText(LibraryText& f, std::string_view text, std::initializer_list<Hole> holes = {});
void WriteLine(LibraryText& f, std::string line);
// The text with every line "\t{guard}" replaced by "\tskpc" and "\treturn" when guarded, and dropped
// otherwise: the number routines end at once when a character could not be sent in time.
std::string Guarded(std::string_view text, bool guarded);
// d@vd8 and d@vdb, the divisions by a divisor of one byte in W that every core's library writes
// alike (the PIC18 with its own rotate and branch): the dividend PP0 (d@vd8) or PP0:PP0H (d@vdb),
// the quotient into it, the remainder into PP2.
void WriteByteDivideText(LibraryText& f);
void WriteWordByByteDivideText(LibraryText& f);
// The same as block writers of any core's file.
template <class File>
void WriteByteDivide(File& f) {
    WriteByteDivideText(f);
}
template <class File>
void WriteWordByByteDivide(File& f) {
    WriteWordByByteDivideText(f);
}
// Requests the routine that the block being written calls.
void Request(LibraryText& f, RequestFlag flag);
// The decimal address of a register or work variable, or its name when it was never declared. On the
// 16-bit core an address that the access bank does not reach is an internal fault: the assembler would
// address it through whatever bank is selected.
std::string AddressText(LibraryText& f, std::string_view name);
// True when the name is in the symbol table (registers, work variables, constants).
bool IsDeclared(Compiler& c, std::string_view name);
// The #include line of a file of the INC folder, named as it stands there.
std::string IncludeLine(const Compiler& c, std::string_view fileName);
// Reports a fault of the writer itself (once per text).
void InternalError(LibraryText& f, std::string text);

// The program memory of one line of assembler text for the core (words; bytes on the 16-bit core): the size of
// its instruction, 0 for a label alone, a directive, an equate, a macro line or a comment.
uint32_t InstructionSize(Core core, std::string_view line);

// What a support include assembles to on the core: its size in the core's unit, and the labels that it
// calls or jumps to without defining them. Conditional blocks are followed as the assembler would: IF
// on _CORE, IFDEF and IFNDEF on _CORE, on the symbols the caller names (the request equates written
// ahead of the include) and on the symbols the text equates itself.
struct IncludeFacts {
    uint32_t size = 0;
    std::vector<std::string> outsideTargets;
    std::string error; // non-empty when the text holds a condition that cannot be evaluated
};
struct IncludeSymbol {
    std::string name;
    bool defined;
};
IncludeFacts ReadIncludeFacts(Core core, const std::vector<std::string>& lines, std::span<const IncludeSymbol> symbols = {});

} // namespace libtext
