// The run-time library writer for 14-bit cores: the state of one library file while it is written,
// and the services that the frame (Library_14.cpp) and the routine families share.
//
// A routine family is one file of this folder. It holds its routine texts as raw-string templates
// that read like the assembler they become, and a list of its blocks in the order in which they stand
// in the file; each block is gated by one request flag. The frame concatenates the families' lists in
// their fixed place order and walks it once: a block that calls another routine requests it with
// Request(), and since every routine a block calls stands later in the order, one pass writes the
// whole closure of the requests.
//
// Template lines follow the library's own line form: a label in column 1 followed by one blank or TAB
// and the instruction, or a TAB and the instruction; lower-case mnemonics; relative jumps as "$ + n".
// A hole {NAME} is replaced by the decimal RAM address of the register or work variable NAME; a
// lower-case hole {name} by a value the writer computed and passed in. {fill} is always available:
// "clrwdt" with the watchdog in use, "nop" otherwise (one word and one cycle either way).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/LibraryRequests.h"

struct Compiler;

namespace lib14 {

using RequestFlag = bool LibraryRequests::*;

struct LibraryFile14;

// One block of the fixed order: written when its gate is set.
struct RoutineBlock {
    std::string_view label; // its first label, for messages
    RequestFlag gate;
    void (*write)(LibraryFile14& f);
};

// A computed value for a lower-case {name} hole.
struct Hole {
    std::string_view name;
    std::string text;
};

struct LibraryFile14 {
    explicit LibraryFile14(Compiler& compiler) : c(compiler) {}
    Compiler& c;
    std::vector<std::string> lines;
    // The address in page 0 of the next library word.
    uint32_t LibraryWordCount = 0;
    // 2, 4 or 8 for one, two, or three and four code pages (0 for any other count): how many PCLATH
    // page bits the macros and blocks manage.
    int PageBitMode = 0;
    // The crystal is one the timing routines are written for; when not, they are left out and the
    // error has been reported.
    bool CrystalSupported = false;
    // Microseconds that dl@ms waits per millisecond besides its own loop instructions.
    uint32_t MillisecondLoopCount = 0;
    // The block order, and how many of its blocks have been passed (written or skipped): a request
    // must name a block that is still ahead.
    std::vector<RoutineBlock> order;
    size_t blocksPassed = 0;
    const RoutineBlock* writing = nullptr; // the block being written, if any
    // Names written into the text for want of a declared address, and other internal faults; each is
    // reported once when the file is done.
    std::vector<std::string> undeclaredNames;
    std::vector<std::string> internalErrors;
};

// Routine text: each line is expanded and written, and each instruction line adds its words to
// LibraryWordCount.
void WriteCode(LibraryFile14& f, std::string_view text, std::initializer_list<Hole> holes = {});
// Definitions, directives, equates and comments: expanded and written, never counted.
void WriteText(LibraryFile14& f, std::string_view text, std::initializer_list<Hole> holes = {});
void WriteLine(LibraryFile14& f, std::string line);
// Requests the routine that the block being written calls.
void Request(LibraryFile14& f, RequestFlag flag);
// The decimal address of a register or work variable, or its name when it was never declared.
std::string AddressText(LibraryFile14& f, std::string_view name);
// True when the name is in the symbol table (registers, work variables, constants).
bool IsDeclared(Compiler& c, std::string_view name);
// The #include line of a file of the INC folder, named as it stands there.
std::string IncludeLine(const Compiler& c, std::string_view fileName);
// Reports a fault of the writer itself (once per text).
void InternalError(LibraryFile14& f, std::string text);

// The program words of one line of assembler text: the size of its instruction, 0 for a label alone,
// a directive, an equate, a macro line or a comment.
uint32_t InstructionWords(std::string_view line);

// What a support include assembles to on a 14-bit core: its words, and the labels that it calls or
// jumps to without defining them. Conditional blocks on _CORE are followed as the assembler would.
struct IncludeFacts {
    uint32_t words = 0;
    std::vector<std::string> outsideTargets;
    std::string error; // non-empty when the text holds a condition that cannot be evaluated
};
IncludeFacts ReadIncludeFacts(const std::vector<std::string>& lines);

// The routine families, each in its place order.
std::span<const RoutineBlock> DelayBlocks();          // NAP, SLEEP, DELAYMS, DELAYUS
std::span<const RoutineBlock> DivideMultiplyBlocks(); // DIG, the divisions, the multiplications
std::span<const RoutineBlock> CommonExitBlocks();     // i@nt

void WritePagingMacros(LibraryFile14& f);
void WriteStartup(LibraryFile14& f);

} // namespace lib14
