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

// A pin number is a pin of a port below address 256: in a program whose pins carry the ninth
// address bit, the converter clears it.
constexpr std::string_view kPinToGen = R"({label} call c@pin
	movwf {mask}
	movfw {FSR}
	movwf {port}
	{clearbank}
	return)";

void WritePinNumber(LibraryFile14& f) {
    const auto& slots = f.c.device.PortNameSlots;
    Request(f, &LibraryRequests::NeedConvBit);
    WriteCode(f, kPinNumber, {{"low", slots[0]}, {"high", slots[1]}});
}

void WritePinConverter(LibraryFile14& f, std::string_view label, std::string_view port) {
    Request(f, &LibraryRequests::NeedCPin);
    const std::string name(port);
    std::string text(kPinToGen);
    const std::string clear = f.c.drv.PinAboveByteAddress ? "\tclrf {" + name + "L}\n" : "";
    const std::string_view hole = "\t{clearbank}\n";
    text.replace(text.find(hole), hole.size(), clear);
    WriteCode(f, text, {{"label", std::string(label)}, {"mask", AddressText(f, name + "H")}, {"port", AddressText(f, name)}});
}

void WritePinToGen(LibraryFile14& f) { WritePinConverter(f, "p@gen", "GEN"); }
void WritePinToGen2(LibraryFile14& f) { WritePinConverter(f, "p@gen2", "GEN2"); }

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

// bcf, then btfsc and bsf, or btfsc skipping bsf: three cycles either way.
uint32_t PinBankCycles(const LibraryFile14& f) { return f.c.drv.PinAboveByteAddress ? 3 : 0; }

std::string WithPinBanks(const LibraryFile14& f, std::string_view text) {
    struct PinBankHole {
        std::string_view hole, high, otherwise;
    };
    // {bankclear} stands where a routine clears IRP for a pin in bank 0 or 1 anyway.
    constexpr PinBankHole kHoles[] = {{"\t{bank}", "GENL", ""}, {"\t{bank2}", "GEN2L", ""}, {"\t{bankclear}", "GENL", "\tbcf {STATUS},7"}};
    std::string out(text);
    const bool carried = f.c.drv.PinAboveByteAddress;
    for (const PinBankHole& h : kHoles) {
        const std::string lines = carried ? "\tbcf {STATUS},7\n\tbtfsc {" + std::string(h.high) + "},0\n\tbsf {STATUS},7" : std::string(h.otherwise);
        for (size_t at = out.find(h.hole); at != std::string::npos; at = out.find(h.hole, at + lines.size())) {
            // A hole that nothing replaces goes with its line end.
            const size_t length = h.hole.size() + (lines.empty() && at + h.hole.size() < out.size() ? 1 : 0);
            out.replace(at, length, lines);
        }
    }
    return out;
}

} // namespace lib14
