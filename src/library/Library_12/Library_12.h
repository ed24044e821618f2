// The run-time library writer for 12-bit cores: the routine families and the sections that frame
// them. It writes with the shared library text services (library/Library_text.h): routine text as
// raw-string templates with {NAME} holes for RAM addresses, each instruction line counted as it is
// written, blocks gated by request flags in one fixed order that puts every callee after its callers.
//
// Things that differ on this core and shape the text: routines return with "retlw 0", mostly through
// the common exit i@nt, so W never carries a result; a CALL reaches only the first 256 words of a page
// (and a computed jump, which clears PC bit 8, only those too), so every routine must lie there (the
// driver checks the count this writer returns), while code that is only ever jumped to by GOTO, which
// reaches the whole 512-word page, is gathered behind the routines and may lie past word 255; TRIS and
// OPTION can only be written, so the program keeps RAM shadows of them; code pages of 512 words are
// chosen by STATUS bits 5 and 6, RAM banks of 32 bytes by FSR bits 5 and 6; and the hardware stack
// has two levels, which the software GOSUB stack relieves.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/Library_text.h"

namespace lib12 {

using libtext::AddressText;
using libtext::Hole;
using libtext::IncludeLine;
using libtext::IsDeclared;
using libtext::Request;
using libtext::RequestFlag;
using libtext::WriteCode;
using libtext::WriteLine;
using libtext::WriteText;

// The state of the file while it is written. The count (CodeSize) is in program words.
struct LibraryFile : libtext::LibraryText {
    explicit LibraryFile(Compiler& compiler) : LibraryText(compiler, Core::Bits12) {}
    // The crystal is one the timing routines are written for; when not, they are left out and the
    // error has been reported.
    bool CrystalSupported = false;
    // Microseconds that dl@ms waits per millisecond besides its own loop instructions.
    uint32_t MillisecondLoopCount = 0;
    // The code that only GOTOs reach (WriteJumpedCode), held until every routine is written, and its
    // words.
    std::vector<std::string> jumpedLines;
    uint32_t JumpedSize = 0;
};

// Routine text that is entered only by GOTO: never called, never reached by a computed jump and never
// run into from code that is. It is written after the last routine, so that it takes none of the
// first 256 words; a GOTO reaches it anywhere in page 0.
void WriteJumpedCode(LibraryFile& f, std::string_view text, std::initializer_list<Hole> holes = {});

using RoutineBlock = libtext::RoutineBlock<LibraryFile>;

// The routine families, each as runs of blocks in their place order (Library_12.cpp joins them).
std::span<const RoutineBlock> SineBlocks();       // cos, sin and the sine table
std::span<const RoutineBlock> ComparisonBlocks(); // t@eb ... t@lt, t@st, with the MIN and MAX closures
std::span<const RoutineBlock> BitArrayBlocks();   // a@bit, c2@fb, find@address
std::span<const RoutineBlock> KeypadBlocks();     // inkey
std::span<const RoutineBlock> GosubBlocks();      // go@sub
std::span<const RoutineBlock> AbsBlocks();        // ab@s, abs@w
std::span<const RoutineBlock> BitCountBlocks();   // dc@d, nc@d, ncd@w
std::span<const RoutineBlock> MaxMinSqrBlocks();  // max@b ... max@min, sq@r, sqr@w
std::span<const RoutineBlock> ClearBlocks();      // cl@r
std::span<const RoutineBlock> LcdTextBlocks();    // print
std::span<const RoutineBlock> SerialInputBlocks(); // rsin2, rsin, the receive code, sr@dly
std::span<const RoutineBlock> SoundBlocks();      // noise (SOUND)
std::span<const RoutineBlock> RandomBlocks();     // rn@dm
std::span<const RoutineBlock> BusBlocks();        // software I2C, one-wire, SHIN and SHOUT
std::span<const RoutineBlock> ButtonBlocks();     // but@n
std::span<const RoutineBlock> PulseBlocks();      // c@ntn, c@nt, potn, pot, p@inn, p@in, p@outn, p@out, rc@inn, rc@in, fl@st, pwm@n, pwm
std::span<const RoutineBlock> SleepBlocks();      // sn@ze, dl@s, e@sleep
std::span<const RoutineBlock> SerialOutputBlocks(); // r@dec2b, r@dec, rsout, sr@dly
std::span<const RoutineBlock> BusDecimalBlocks();   // b@dec2b, b@dec
std::span<const RoutineBlock> DelayBlocks();      // dl@ms, dl@us
// The microsecond delay's entry allowance at the program's crystal (0 when no variant times it).
uint32_t MicrosecondAllowance(const LibraryFile& f);
std::span<const RoutineBlock> LookupFetchBlocks();    // l@kl
std::span<const RoutineBlock> PinNumberBlocks();  // p@gen, p@gen2, t@gl, c@pin
std::span<const RoutineBlock> BitTableBlocks();   // c@bt, into which c@pin falls
std::span<const RoutineBlock> DivideMultiplyBlocks(); // dig, dv@32, dv@32w, d@vd, m@py
std::span<const RoutineBlock> ReverseShiftBlocks(); // r@bs, l@sh, r@sh, n@gt, i@pp0
std::span<const RoutineBlock> JumpBlocks();       // v@g
std::span<const RoutineBlock> PinDirectionBlocks(); // high@n ... o@bi, which runs on into i@nt
std::span<const RoutineBlock> CommonExitBlocks(); // i@nt

// The assembler macros (TRIS shadows, pages, GOSUB, RAM banks, typed moves): no program words.
void WriteMacros(LibraryFile& f);
// The top word of program memory and the jump from address 0 to the start-up code.
void WriteResetVector(LibraryFile& f);
// Start@: the shadows, the wake-up from a watchdog time-out in sleep, the GOSUB stack.
void WriteStartup(LibraryFile& f);

// The ports the device has, each with its TRIS shadow, in the order A, B, C.
struct PortShadow {
    std::string_view port;   // PORTA, PORTB, PORTC
    std::string_view shadow; // TRISA, TRISB, TRISC
};
std::vector<PortShadow> PortsOf(LibraryFile& f);
bool HasPort(LibraryFile& f, std::string_view port);
// The TRIS shadow of a port (the RSOUT pin's): this core's TRIS registers cannot be read. Empty when
// the device has no such port.
std::string ShadowOf(LibraryFile& f, const std::string& port);

} // namespace lib12
