// The run-time library writer for 16-bit cores (PIC18): the state of one library file while it is
// written, and the services that the frame (Library_18.cpp) and the routine families share. The
// template, counting and request services common to every core are in library/Library_text.h; here
// the count is in bytes, as the assembler's listing gives a PIC18 program's size.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "library/Library_text.h"

struct Compiler;

namespace lib18 {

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

// Crystals the cycle-counted microsecond delay is written for; 3 stands for 3.58 MHz.
inline constexpr uint32_t kCrystalsMHz[] = {3, 4, 8, 10, 12, 16, 20, 24, 25, 32, 33, 40};

struct LibraryFile18 : libtext::LibraryText {
    explicit LibraryFile18(Compiler& compiler) : LibraryText(compiler, Core::Bits18) {}
    // The crystal is one the timing routines are written for; when not, they are left out and the
    // error has been reported.
    bool CrystalSupported = false;
    // Microseconds that dl@ms waits per millisecond besides its own loop instructions.
    uint32_t MillisecondLoopCount = 0;
};

using RoutineBlock = libtext::RoutineBlock<LibraryFile18>;

// The routine families, each a run of blocks in its place of the fixed order.
std::span<const RoutineBlock> SineBlocks();          // cos, sin and the sine table
std::span<const RoutineBlock> ToneBlocks();          // fr@out (FREQOUT), dtmf@o (DTMFOUT)
std::span<const RoutineBlock> BitArrayBlocks();      // a@bit, c2@fb
// SERIN's and SEROUT's bit loops: the lines with which SEROUT's works out its bit delay through
// srin@n (the correction of each direction added to the mode word's bit-time field), from the first
// instruction on, to stand after a label; and the lines that make a direction's bit loop a whole
// number of microseconds, each ending in a line end and a TAB, to stand before an instruction of it.
enum class Direction { Send, Receive };
std::string SerialBitDelayCall(const LibraryFile18& f);
std::string SerialBitPad(const LibraryFile18& f, Direction way);
std::span<const RoutineBlock> NumberInputBlocks();   // valdec@32 ..., in@bin ... in@bnf32
std::span<const RoutineBlock> SerialInputBlocks();   // serin ..., rsin, hrsin, hrsin@2, ch@rcv
std::span<const RoutineBlock> KeypadBlocks();        // inkey
std::span<const RoutineBlock> NumberOutputBlocks();  // out@... number to text, send@it
std::span<const RoutineBlock> LcdTextBlocks();       // print (text LCD), lcd@cls, lcd@cur, lcd@crs
std::span<const RoutineBlock> GlcdBlocks();          // print (graphic LCD), drawing, display access, glcd_cur, glcd@cls
std::span<const RoutineBlock> StringOutputBlocks();  // sb@strout, rep
std::span<const RoutineBlock> SeroutBlocks();        // sro@t, sro@f, serout, sro@x, sro@gf, srin@d
std::span<const RoutineBlock> SerialOutputBlocks();  // hrsout, hs@par, hrsout@2, hs@par2, ch@snd, hs@idl
// The lines that wait until each USART the program sends with has shifted out its last byte (TRMT
// of TXSTA, TXSTA2), clearing the watchdog meanwhile when it runs; empty when the program never sends
// with a USART.
std::string TransmitterIdleWait(const LibraryFile18& f);
std::span<const RoutineBlock> SoundBlocks();         // noise (SOUND)
std::span<const RoutineBlock> PowerLineBlocks();     // x@in, x@out, x@zn (XIN, XOUT)
std::span<const RoutineBlock> RandomBlocks();        // rn@dm
std::span<const RoutineBlock> I2cBlocks();          // the software and MSSP I2C masters
std::span<const RoutineBlock> OneWireBlocks();      // ow@in, ow@out, ow@rst1, ow@rst2, ow@rst
std::span<const RoutineBlock> ShiftBlocks();        // sh@in8, sh@ot8, b@sht
std::span<const RoutineBlock> HpwmBlocks();          // h@pwm
std::span<const RoutineBlock> ButtonBlocks();        // but@n
std::span<const RoutineBlock> CounterBlocks();       // c@ntn, c@nt
std::span<const RoutineBlock> PulseBlocks();         // pwm@n, pwm, potn, pot, p@inn, p@in, p@outn, p@out, rc@inn, rc@in, fl@st
std::span<const RoutineBlock> AdcBlocks();           // rd@ad
std::span<const RoutineBlock> SleepBlocks();         // sn@ze, dl@s
std::span<const RoutineBlock> DelayBlocks();         // dl@ms, dl@us
// The microsecond delay's entry allowance at the program's crystal (0 when no variant times it).
uint32_t MicrosecondAllowance(const LibraryFile18& f);
std::span<const RoutineBlock> LookupFetchBlocks();    // l@kl
std::span<const RoutineBlock> PinNumberBlocks();     // p@gen, p@gen2, t@gl, c@pin
std::span<const RoutineBlock> BitMaskBlocks();       // c@bt
std::span<const RoutineBlock> PinDirectionBlocks();  // high@n, b@hi, low@n, b@lo, input, i@bi, output, out@t, o@bi
std::span<const RoutineBlock> DivideMultiplyBlocks(); // dig, dig@32, l@div, dv@32, dv@32w, d@vd, al@mul, m@py
std::span<const RoutineBlock> ReverseSignBlocks();   // r@bs32, r@bs, abs@w32, ab@s, abs@w, n@gt32, n@gt, i@pp0
std::span<const RoutineBlock> DcdNcdBlocks();        // dc@d, nc@d, ncd@w
std::span<const RoutineBlock> MaxMinShiftBlocks();   // max@b ... max@min, sq@r, sqr@w, ll@sll, ll@slr, l@sh, r@sh
std::span<const RoutineBlock> MemoryBlocks();        // ee_rd, ee_wr, c@strout, c@write, c@erase
std::span<const RoutineBlock> CommonExitBlocks();    // i@nt

void WriteVectors(LibraryFile18& f);
void WriteFloatIncludes(LibraryFile18& f);
void WriteStartup(LibraryFile18& f);

// WriteLibraryFile16, which also gives the bytes of program memory that the library's code takes
// (vectors, routines, start-up code).
uint32_t WriteLibraryFile18(Compiler& c, uint32_t& codeBytes);

} // namespace lib18
