// Pin numbers and bit numbers turned into bit masks (c@pin, c@bt), the pin-number converters p@gen
// and p@gen2, and the pin commands with a pin number known only at run time: t@gl, high@n, low@n,
// input and output with their port-and-mask entries b@hi, b@lo, i@bi, out@t and o@bi.
//
// A pin number has the bit in bits 0 to 2 and the port in bit 3 (clear: the port of pins 0 to 7,
// set: the port of pins 8 to 15). The ports lie in bank 0 and their TRIS registers at the same
// place in bank 1, so setting bit 7 of FSR turns a port's address into its direction register's
// without touching the bank bits.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

// 1 << (PP4 AND 7) from a table of retlw. The table may stand across a 256-word boundary, so the
// carry of the low-byte addition goes into PCLATH before the jump.
// c@pin falls into c@bt, which returns the mask.
constexpr std::string_view kPinNumber = R"(c@pin movwf {PP4}
	movlw {low}
	btfsc {PP4},3
	movlw {high}
	movwf {FSR})";

constexpr std::string_view kPinToGen = R"({label} call c@pin
	movwf {mask}
	movfw {FSR}
	movwf {port}
	return)";

void WritePinNumber(LibraryFile14& f) {
    const auto& slots = f.c.device.PortNameSlots;
    Request(f, &LibraryRequests::NeedConvBit);
    WriteCode(f, kPinNumber, {{"low", slots[0]}, {"high", slots[1]}});
}

void WritePinToGen(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedCPin);
    WriteCode(f, kPinToGen, {{"label", "p@gen"}, {"mask", AddressText(f, "GENH")}, {"port", AddressText(f, "GEN")}});
}

void WritePinToGen2(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedCPin);
    WriteCode(f, kPinToGen, {{"label", "p@gen2"}, {"mask", AddressText(f, "GEN2H")}, {"port", AddressText(f, "GEN2")}});
}

void WriteToggle(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedCPin);
    Request(f, &LibraryRequests::NeedOutT);
    WriteCode(f, "t@gl call c@pin\n\txorwf {INDF},f\n\tgoto out@t");
}

constexpr std::string_view kBitMask = R"(c@bt movlw high c@tbl
	movwf {PCLATH}
	movfw {PP4}
	andlw 7
	addlw low c@tbl
	skpnc
	incf {PCLATH},f
	movwf {PCL}
c@tbl retlw 1
	retlw 2
	retlw 4
	retlw 8
	retlw 16
	retlw 32
	retlw 64
	retlw 128)";

void WriteBitMask(LibraryFile14& f) { WriteCode(f, kBitMask); }

constexpr RoutineBlock kPinBlocks[] = {
    {"p@gen", &LibraryRequests::NeedPGen, WritePinToGen},
    {"p@gen2", &LibraryRequests::NeedPGen2, WritePinToGen2},
    {"t@gl", &LibraryRequests::NeedToggle, WriteToggle},
    {"c@pin", &LibraryRequests::NeedCPin, WritePinNumber},
    {"c@bt", &LibraryRequests::NeedConvBit, WriteBitMask},
};

// The entries run on into each other: high@n into b@hi, low@n into b@lo, input into i@bi, output
// into out@t, out@t into o@bi, and o@bi into the common exit, which must follow it directly.
void WriteEntry(LibraryFile14& f, std::string_view label, RequestFlag next) {
    Request(f, &LibraryRequests::NeedCPin);
    Request(f, next);
    WriteCode(f, std::string(label) + " call c@pin");
}

void WriteHighN(LibraryFile14& f) { WriteEntry(f, "high@n", &LibraryRequests::NeedBHi); }
void WriteLowN(LibraryFile14& f) { WriteEntry(f, "low@n", &LibraryRequests::NeedBLo); }
void WriteInput(LibraryFile14& f) { WriteEntry(f, "input", &LibraryRequests::NeedIBi); }
void WriteOutput(LibraryFile14& f) { WriteEntry(f, "output", &LibraryRequests::NeedOutT); }

void WriteBHi(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedOBi);
    Request(f, &LibraryRequests::NeedOutT);
    WriteCode(f, "b@hi iorwf {INDF},f\n\tgoto out@t");
}

void WriteBLo(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedOBi);
    WriteCode(f, "b@lo xorlw 255\n\tandwf {INDF},f\n\tgoto o@bi");
}

void WriteIBi(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, "i@bi bsf {FSR},7\n\tiorwf {INDF},f\n\tgoto i@nt");
}

void WriteOutT(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedOBi);
    WriteCode(f, "out@t xorlw 255");
}

void WriteOBi(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, "o@bi bsf {FSR},7\n\tandwf {INDF},f");
}

constexpr RoutineBlock kPinDirectionBlocks[] = {
    {"high@n", &LibraryRequests::NeedHighN, WriteHighN}, {"b@hi", &LibraryRequests::NeedBHi, WriteBHi},
    {"low@n", &LibraryRequests::NeedLowN, WriteLowN},    {"b@lo", &LibraryRequests::NeedBLo, WriteBLo},
    {"input", &LibraryRequests::NeedInput, WriteInput},  {"i@bi", &LibraryRequests::NeedIBi, WriteIBi},
    {"output", &LibraryRequests::NeedOutput, WriteOutput}, {"out@t", &LibraryRequests::NeedOutT, WriteOutT},
    {"o@bi", &LibraryRequests::NeedOBi, WriteOBi},
};

} // namespace

std::span<const RoutineBlock> PinBlocks() { return kPinBlocks; }
std::span<const RoutineBlock> PinDirectionBlocks() { return kPinDirectionBlocks; }

} // namespace lib14
