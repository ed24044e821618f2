/*
 * Decides from the requests whether each printer carries its prologue inline or calls one shared
 * copy. Both writers ask DigitPrologueShared, which reads c.need afresh at each call. The requests
 * must therefore be settled before the first printer is written, or calls and inline copies could
 * mix.
 */
#include "library/Digit_prologue.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Compiler.h"

namespace libtext {

namespace {

// BPF bit 3 ends up set when GEN4H is zero: movfw sets the zero flag, and skpnz skips the bsf for
// any other value.
constexpr std::string_view kDigitPrologue = R"(	bcf {BPF},3
	movfw {GEN4H}
	skpnz
	bsf {BPF},3
	movlw {positions}
	movwf {GEN4})";

// The count arrives in W, so it is stored first: the movfw below overwrites W.
constexpr std::string_view kSharedDigitPrologue = R"(num@pro movwf {GEN4}
	bcf {BPF},3
	movfw {GEN4H}
	skpnz
	bsf {BPF},3
	return)";

// The printers that count positions, each with the requests that bring it in: its signed and byte
// entries run into it, and the float printer into the dword decimal one.
constexpr RequestFlag kPositionCounters[][4] = {
    {&LibraryRequests::NeedOutbin, &LibraryRequests::NeedOutsbin, &LibraryRequests::NeedOutBinb, &LibraryRequests::NeedOutSbinb},
    {&LibraryRequests::NeedOuthex, &LibraryRequests::NeedOutshex, &LibraryRequests::NeedOutHexb, &LibraryRequests::NeedOutShexb},
    {&LibraryRequests::NeedOutdec, &LibraryRequests::NeedOutsdec, &LibraryRequests::NeedOutDecb, &LibraryRequests::NeedOutSdecb},
    {&LibraryRequests::NeedOutbin32, &LibraryRequests::NeedOutsbin32, nullptr, nullptr},
    {&LibraryRequests::NeedOuthex32, &LibraryRequests::NeedOutshex32, nullptr, nullptr},
    {&LibraryRequests::NeedOutdec32, &LibraryRequests::NeedOutsdec32, &LibraryRequests::NeedFpDisplay, nullptr},
};

} // namespace

bool DigitPrologueShared(const Compiler& c) {
    int written = 0;
    // A row counts once however many of its flags are set: NeedOuthex with NeedOutHexb gives 1,
    // and adding NeedOutdec32 gives 2.
    for (const auto& flags : kPositionCounters)
        if (std::ranges::any_of(flags, [&](RequestFlag flag) { return flag != nullptr && c.need.*flag; })) ++written;
    return written >= 2;
}

void WriteDigitPrologue(LibraryText& f, int positions) {
    const std::string count = std::to_string(positions);
    if (DigitPrologueShared(f.c)) return WriteCode(f, "\tmovlw " + count + "\n\tcall num@pro");
    WriteCode(f, kDigitPrologue, {{"positions", count}});
}

void WriteSharedDigitPrologue(LibraryText& f) {
    if (DigitPrologueShared(f.c)) WriteCode(f, kSharedDigitPrologue);
}

} // namespace libtext
