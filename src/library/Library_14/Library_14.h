// The run-time library writer for 14-bit cores: the state of one library file while it is written,
// and the services that the frame (Library_14.cpp) and the routine families share. The template,
// counting and request services common to every core are in library/Library_text.h; here the count
// is LibraryWordCount, in program words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "library/Library_text.h"

struct Compiler;

namespace lib14 {

using libtext::AddressText;
using libtext::Hole;
using libtext::IncludeLine;
using libtext::InternalError;
using libtext::IsDeclared;
using libtext::Request;
using libtext::RequestFlag;
using libtext::WriteCode;
using libtext::WriteLine;
using libtext::WriteText;

struct LibraryFile14 : libtext::LibraryText {
    explicit LibraryFile14(Compiler& compiler) : LibraryText(compiler, Core::Bits14) {}
    // The address in page 0 of the next library word.
    uint32_t& LibraryWordCount = CodeSize;
    // 2, 4 or 8 for one, two, or three and four code pages (0 for any other count): how many PCLATH
    // page bits the macros and blocks manage.
    int PageBitMode = 0;
    // The crystal is one the timing routines are written for; when not, they are left out and the
    // error has been reported.
    bool CrystalSupported = false;
    // Microseconds that dl@ms waits per millisecond besides its own loop instructions.
    uint32_t MillisecondLoopCount = 0;
    // Every request symbol of the float package and whether its equate was written.
    std::vector<libtext::IncludeSymbol> FloatSymbols;
};

using RoutineBlock = libtext::RoutineBlock<LibraryFile14>;
using libtext::IncludeFacts;

// The program words of one line of assembler text.
inline uint32_t InstructionWords(std::string_view line) { return libtext::InstructionSize(Core::Bits14, line); }
// What a support include assembles to on a 14-bit core.
inline IncludeFacts ReadIncludeFacts(const std::vector<std::string>& lines) { return libtext::ReadIncludeFacts(Core::Bits14, lines); }

// Starts the read of the program word at EEADRH:EEADR, with the bank of EECON1 selected: EEPGD (bit 7)
// points the read at program memory and RD (bit 0) starts it. The core ignores the two instructions
// after the one that sets RD while it fetches the word, so they must be NOPs; any other instruction
// there, a bank switch say, would silently not run. EEDATH:EEDATA hold the word after them.
constexpr std::string_view kProgramWordRead = "\tbsf {EECON1},7\n\tbsf {EECON1},0\n\tnop\n\tnop\n";

// The routine families, each in its place order.
std::span<const RoutineBlock> SineBlocks();           // cos, sin
std::span<const RoutineBlock> ToneBlocks();           // fr@out (FREQOUT), dtmf@o (DTMFOUT)
std::span<const RoutineBlock> BitAccessBlocks();      // a@bit, c2@fb
std::span<const RoutineBlock> GlcdCommandBlocks();    // glcd@cls, glcd_cur
std::span<const RoutineBlock> LcdCommandBlocks();     // lcd@cls, lcd@cur, lcd@crs
std::span<const RoutineBlock> KeypadBlocks();         // inkey
std::span<const RoutineBlock> NumberOutputBlocks();   // out@... number to text, send@it
std::span<const RoutineBlock> LcdDriverBlocks();      // print (text LCD)
std::span<const RoutineBlock> GlcdDrawingBlocks();    // print (graphic LCD), drawing, display access, mul@8x8
std::span<const RoutineBlock> StringOutputBlocks();   // sb@strout, mb@strout, somb@st, rep
std::span<const RoutineBlock> SeroutBlocks();         // sro@t, sro@f, serout, sro@x, sro@gf, srin@d
std::span<const RoutineBlock> SerialOutputBlocks();   // hrsout, hs@par, ch@snd, hs@idl
// Bank 1 selected: the lines that wait until the USART has shifted out its last byte (TXSTA's TRMT),
// clearing the watchdog meanwhile when it runs; empty in a program that never sends with the USART.
std::string TransmitterIdleWait(const LibraryFile14& f);
// SERIN's and SEROUT's bit loops: the lines with which SEROUT's works out its bit delay through
// srin@n (the correction of each direction added to the mode word's bit-time field), from the first
// instruction on, to stand after a label.
enum class Direction { Send, Receive };
std::string SerialBitDelayCall(const LibraryFile14& f);
// The lines that make a direction's bit loop a whole number of microseconds, each ending in a line end
// and a TAB, to stand before an instruction of the loop.
std::string SerialBitPad(const LibraryFile14& f, Direction way);
std::span<const RoutineBlock> NumberInputBlocks();    // valdec@32 ..., in@bin ... in@bnf32
std::span<const RoutineBlock> SerialInputBlocks();    // serin ..., rsin, hrsin, ch@rcv
std::span<const RoutineBlock> I2cBlocks();          // the MSSP and software I2C masters
std::span<const RoutineBlock> OneWireBlocks();      // ow@out, ow@in, ow@rst1, ow@rst2, ow@rst
std::span<const RoutineBlock> ShiftBlocks();        // sh@in, sh@ot, b@sht
std::span<const RoutineBlock> HpwmBlocks();          // h@pwm
std::span<const RoutineBlock> ButtonBlocks();        // but@n
std::span<const RoutineBlock> CounterBlocks();        // c@ntn, c@nt
std::span<const RoutineBlock> PulseBlocks();          // pwm@n, pwm, p@outn, p@out, p@inn, p@in, potn, pot, rc@inn, rc@in, fl@st
std::span<const RoutineBlock> AdcBlocks();            // rd@ad
std::span<const RoutineBlock> DelayBlocks();          // NAP, SLEEP, DELAYMS, DELAYUS
// The microsecond delay's entry allowance at the program's crystal (0 when no variant times it).
uint32_t MicrosecondAllowance(const LibraryFile14& f);
std::span<const RoutineBlock> LookupFetchBlocks();    // l@kl
std::span<const RoutineBlock> PinBlocks();            // p@gen, p@gen2, t@gl, c@pin, c@bt
// A pin routine's text with each line "\t{bank}" (the first pin, high address byte GENL) and
// "\t{bank2}" (the second pin, GEN2L) made the lines that set IRP to the pin address's ninth bit, in
// a program with a pin register above address 255; in any other program those lines go. A line
// "\t{bankclear}" is the first pin's the same way, and otherwise clears IRP.
std::string WithPinBanks(const LibraryFile14& f, std::string_view text);
// The instruction cycles of one "\t{bank}" or "\t{bank2}" line in WithPinBanks's text.
uint32_t PinBankCycles(const LibraryFile14& f);
std::span<const RoutineBlock> ClearBlocks();          // cl@r, cl@rh
std::span<const RoutineBlock> SoundBlocks();          // noise (SOUND)
std::span<const RoutineBlock> PowerLineBlocks();      // x@in, x@out, x@zn (XIN, XOUT)
std::span<const RoutineBlock> RandomBlocks();         // rn@dm
std::span<const RoutineBlock> PinDirectionBlocks();   // high@n, b@hi, low@n, b@lo, input, i@bi, output, out@t, o@bi
std::span<const RoutineBlock> DivideMultiplyBlocks(); // DIG, the divisions, the multiplications
std::span<const RoutineBlock> SignShiftBlocks();      // reversal, sign, DCD, NCD, MAX, MIN, SQR, shifts
std::span<const RoutineBlock> FindAddressBlocks();    // find@address
std::span<const RoutineBlock> MemoryBlocks();         // ee_rd, ee_wr, c@strout, c@read, c@write
std::span<const RoutineBlock> CommonExitBlocks();     // i@nt

void WritePagingMacros(LibraryFile14& f);
// The float package's request equates (before the macros), and the package itself after the common
// exit, in page 0 or placed high.
void WriteFloatRequests(LibraryFile14& f);
void WriteFloatPackage(LibraryFile14& f);
void WriteStartup(LibraryFile14& f);
// The USB support files from 1800h; false, with the failure line counted as an error, when one of
// them is missing.
bool WriteUsbIncludes(LibraryFile14& f);
// put@array, get@array, put@warray, get@warray: after the blocks counted in page 0.
void WriteArrayAccessBlocks(LibraryFile14& f);

} // namespace lib14
