// Pin routines for 16-bit cores: a pin number known only at run time turned into a port address in
// FSR0 and a mask in W (c@pin), kept in the GEN variables for other routines (p@gen, p@gen2), and the
// pin commands HIGH, LOW, INPUT, OUTPUT and TOGGLE with such a pin, with their port-and-mask
// entries b@hi, b@lo, i@bi, out@t and o@bi that other routines call with FSR0 and W set.
//
// A pin number has the bit in bits 0 to 2 and the port in bit 3. Every port register lies between
// 0xF80 and 0xF8F and its TRIS register 18 above it; with bit 4 of FSR0L clear, setting it, an
// increment and a pre-increment access reach the TRIS register without disturbing W.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

// c@pin falls into c@bt, which returns the mask. A skip passes over the whole two-word Lfsr.
constexpr std::string_view kPinNumberLfsr = R"(c@pin movwf {PP4}
	lfsr 0,{low}
	btfsc {PP4},3
	lfsr 0,{high})";

constexpr std::string_view kPinNumberMovlw = R"(c@pin movwf {PP4}
	movlw low ({low})
	btfsc {PP4},3
	movlw low ({high})
	movwf {FSR0L}
	movlw high ({low})
	btfsc {PP4},3
	movlw high ({high})
	movwf {FSR0H})";

constexpr std::string_view kPinToGen = R"({label} rcall c@pin
	movwf {mask}
	movff {FSR0H},{high}
	movff {FSR0L},{port}
	return)";

void WritePinNumber(LibraryFile18& f) {
    const auto& slots = f.c.device.PortNameSlots;
    Request(f, &LR::NeedConvBit);
    WriteCode(f, f.c.device.LfsrAllowed ? kPinNumberLfsr : kPinNumberMovlw, {{"low", slots[0]}, {"high", slots[1]}});
}

void WritePinToGen(LibraryFile18& f, std::string_view label, std::string_view port) {
    Request(f, &LR::NeedCPin);
    const std::string name(port);
    WriteCode(f, kPinToGen,
              {{"label", std::string(label)}, {"mask", AddressText(f, name + "H")}, {"high", AddressText(f, name + "L")}, {"port", AddressText(f, name)}});
}

void WritePGen(LibraryFile18& f) { WritePinToGen(f, "p@gen", "GEN"); }
void WritePGen2(LibraryFile18& f) { WritePinToGen(f, "p@gen2", "GEN2"); }

void WriteToggle(LibraryFile18& f) {
    Request(f, &LR::NeedCPin);
    Request(f, &LR::NeedOutT);
    WriteCode(f, "t@gl rcall c@pin\n\txorwf {INDF0},f\n\tbra out@t");
}

constexpr RoutineBlock kPinNumberBlocks[] = {
    {"p@gen", &LR::NeedPGen, WritePGen},
    {"p@gen2", &LR::NeedPGen2, WritePGen2},
    {"t@gl", &LR::NeedToggle, WriteToggle},
    {"c@pin", &LR::NeedCPin, WritePinNumber},
};

// The entries run on into each other: high@n into b@hi, low@n into b@lo, input into i@bi, output
// into out@t, out@t into o@bi, and o@bi into the common exit, which must follow it directly.
void WriteEntry(LibraryFile18& f, std::string_view label, RequestFlag next) {
    Request(f, &LR::NeedCPin);
    Request(f, next);
    WriteCode(f, std::string(label) + " rcall c@pin");
}

void WriteHighN(LibraryFile18& f) { WriteEntry(f, "high@n", &LR::NeedBHi); }
void WriteLowN(LibraryFile18& f) { WriteEntry(f, "low@n", &LR::NeedBLo); }
void WriteInput(LibraryFile18& f) { WriteEntry(f, "input", &LR::NeedIBi); }
void WriteOutput(LibraryFile18& f) { WriteEntry(f, "output", &LR::NeedOutT); }

void WriteBHi(LibraryFile18& f) {
    Request(f, &LR::NeedOBi);
    Request(f, &LR::NeedOutT);
    WriteCode(f, "b@hi iorwf {INDF0},f\n\tbra out@t");
}

void WriteBLo(LibraryFile18& f) {
    Request(f, &LR::NeedOBi);
    WriteCode(f, "b@lo xorlw 255\n\tandwf {INDF0},f\n\tbra o@bi");
}

// i@bi runs on into the common exit unless the output entries stand between them.
void WriteIBi(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, "i@bi bsf {FSR0L},4\n\tincf {FSR0L},f\n\tiorwf {PREINC0},f");
    const LibraryRequests& need = f.c.need;
    if (need.NeedOutput || need.NeedOutT || need.NeedOBi) WriteCode(f, "\tbra i@nt");
}

void WriteOutT(LibraryFile18& f) {
    Request(f, &LR::NeedOBi);
    WriteCode(f, "out@t xorlw 255");
}

void WriteOBi(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, "o@bi bsf {FSR0L},4\n\tincf {FSR0L},f\n\tandwf {PREINC0},f");
}

constexpr RoutineBlock kPinDirectionBlocks[] = {
    {"high@n", &LR::NeedHighN, WriteHighN},   {"b@hi", &LR::NeedBHi, WriteBHi},        {"low@n", &LR::NeedLowN, WriteLowN},
    {"b@lo", &LR::NeedBLo, WriteBLo},         {"input", &LR::NeedInput, WriteInput},   {"i@bi", &LR::NeedIBi, WriteIBi},
    {"output", &LR::NeedOutput, WriteOutput}, {"out@t", &LR::NeedOutT, WriteOutT},     {"o@bi", &LR::NeedOBi, WriteOBi},
};

} // namespace

std::span<const RoutineBlock> PinNumberBlocks() { return kPinNumberBlocks; }
std::span<const RoutineBlock> PinDirectionBlocks() { return kPinDirectionBlocks; }

} // namespace lib18
