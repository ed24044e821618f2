// Pin routines for 12-bit cores: a pin known only at run time (HIGH, LOW, INPUT, OUTPUT and TOGGLE
// with a variable pin number, and the pin arguments of other routines), the push onto the software
// GOSUB stack, and the RAM clearing loop of CLEAR.
//
// The TRIS registers of this core cannot be read, so the direction routines change the port's RAM
// shadow and load the register from it with the tris instruction. A pin is a port address in FSR and
// a mask in W; a pin number has the bit in bits 0 to 2 and the port in bit 3 (clear: the port of pins
// 0 to 7, set: the port of pins 8 to 15).
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

using LR = LibraryRequests;

// c@pin falls into the bit table c@bt, which returns the mask with its retlw.
constexpr std::string_view kPinNumber = R"(c@pin movwf {PP4}
	movlw {low}
	btfsc {PP4},3
	movlw {high}
	movwf {FSR})";

// Port address and mask kept for routines that take their pin from memory. FSR reads back with its
// unused high bits set on some parts, which writing it again ignores.
constexpr std::string_view kPinToGen = R"({label} call c@pin
	movwf {mask}
	movfw {FSR}
	movwf {port}
	retlw 0)";

void WritePinNumber(LibraryFile& f) {
    const auto& slots = f.c.device.PortNameSlots;
    Request(f, &LR::NeedConvBit);
    WriteCode(f, kPinNumber, {{"low", slots[0]}, {"high", slots[1]}});
}

void WritePinToGen(LibraryFile& f) {
    Request(f, &LR::NeedCPin);
    WriteCode(f, kPinToGen, {{"label", "p@gen"}, {"mask", AddressText(f, "GENH")}, {"port", AddressText(f, "GEN")}});
}

void WritePinToGen2(LibraryFile& f) {
    Request(f, &LR::NeedCPin);
    WriteCode(f, kPinToGen, {{"label", "p@gen2"}, {"mask", AddressText(f, "PP2H")}, {"port", AddressText(f, "PP2")}});
}

void WriteToggle(LibraryFile& f) {
    Request(f, &LR::NeedCPin);
    Request(f, &LR::NeedOutT);
    WriteCode(f, "t@gl call c@pin\n\txorwf {INDF},f\n\tgoto out@t");
}

constexpr RoutineBlock kPinNumberBlocks[] = {
    {"p@gen", &LR::NeedPGen, WritePinToGen},
    {"p@gen2", &LR::NeedPGen2, WritePinToGen2},
    {"t@gl", &LR::NeedToggle, WriteToggle},
    {"c@pin", &LR::NeedCPin, WritePinNumber},
};

// The direction entries run on into each other: high@n into b@hi, low@n into b@lo, input into i@bi,
// output into out@t, out@t into o@bi, and o@bi into the common exit.
void WriteHighN(LibraryFile& f) {
    Request(f, &LR::NeedCPin);
    Request(f, &LR::NeedBHi);
    WriteCode(f, "high@n call c@pin");
}

void WriteBHi(LibraryFile& f) {
    Request(f, &LR::NeedOBi);
    Request(f, &LR::NeedOutT);
    WriteCode(f, "b@hi iorwf {INDF},f\n\tgoto out@t");
}

void WriteLowN(LibraryFile& f) {
    Request(f, &LR::NeedCPin);
    Request(f, &LR::NeedBLo);
    WriteCode(f, "low@n call c@pin");
}

void WriteBLo(LibraryFile& f) {
    Request(f, &LR::NeedOBi);
    WriteCode(f, "b@lo xorlw 255\n\tandwf {INDF},f\n\tgoto o@bi");
}

void WriteInput(LibraryFile& f) {
    Request(f, &LR::NeedCPin);
    Request(f, &LR::NeedIBi);
    WriteCode(f, "input call c@pin");
}

void WriteOutput(LibraryFile& f) {
    Request(f, &LR::NeedCPin);
    Request(f, &LR::NeedOutT);
    WriteCode(f, "output call c@pin");
}

void WriteOutT(LibraryFile& f) {
    Request(f, &LR::NeedOBi);
    WriteCode(f, "out@t xorlw 255");
}

// The port is told from the FSR value: bit 1 clear is PORTA (5), bit 0 set PORTC (7), else PORTB (6).
// `combine` merges the mask into the shadow (iorwf to make inputs, andwf with the inverted mask to make
// outputs). The PORTB path of o@bi is the last one when the device has no port A, and runs on into
// the common exit that follows.
void WriteDirection(LibraryFile& f, std::string_view label, std::string_view combine, std::string_view prefix, bool lastRunsOn) {
    const bool portA = HasPort(f, "PORTA"), portC = HasPort(f, "PORTC");
    const std::initializer_list<Hole> holes = {{"op", std::string(combine)}, {"x", std::string(prefix)}};
    Request(f, &LR::NeedFin);
    WriteCode(f, std::string(label));
    if (portA) WriteCode(f, "\tbtfss {FSR},1\n\tgoto {x}@a", holes);
    if (portC) WriteCode(f, "\tbtfss {FSR},0\n\tgoto {x}@b\n\t{op} {TRISC},w\n\tmovwf {TRISC}\n\ttris {PORTC}\n\tgoto i@nt", holes);
    WriteCode(f, "{x}@b {op} {TRISB},w\n\tmovwf {TRISB}\n\ttris {PORTB}", holes);
    if (!lastRunsOn || portA) WriteCode(f, "\tgoto i@nt");
    if (portA) WriteCode(f, "{x}@a {op} {TRISA},w\n\tmovwf {TRISA}\n\ttris {PORTA}", holes);
    if (portA && !lastRunsOn) WriteCode(f, "\tgoto i@nt");
}

void WriteIBi(LibraryFile& f) { WriteDirection(f, "i@bi", "iorwf", "in", false); }
void WriteOBi(LibraryFile& f) { WriteDirection(f, "o@bi", "andwf", "out", true); }

constexpr RoutineBlock kPinDirectionBlocks[] = {
    {"high@n", &LR::NeedHighN, WriteHighN}, {"b@hi", &LR::NeedBHi, WriteBHi},    {"low@n", &LR::NeedLowN, WriteLowN},
    {"b@lo", &LR::NeedBLo, WriteBLo},       {"input", &LR::NeedInput, WriteInput}, {"i@bi", &LR::NeedIBi, WriteIBi},
    {"output", &LR::NeedOutput, WriteOutput}, {"out@t", &LR::NeedOutT, WriteOutT}, {"o@bi", &LR::NeedOBi, WriteOBi},
};

// The byte in W goes where S@STP points, and S@STP moves on to the next free byte of the stack.
// FSR is left at the stack, in bank 0, where the code after the call expects to be.
constexpr std::string_view kGosubPush = R"(go@sub movwf PP4
	movfw {S@STP}
	incf {S@STP},f
	movwf {FSR}
	movfw {PP4}
	movwf {INDF}
	retlw 0)";

void WriteGosubPush(LibraryFile& f) { WriteCode(f, kGosubPush); }

constexpr RoutineBlock kGosubBlocks[] = {
    {"go@sub", &LR::NeedGoSub, WriteGosubPush},
};

// Clears from the address in W while bit 4 of FSR stays set: from 16, 48, 80 or 112 that is the 16
// general-purpose bytes at the top of bank 0, 1, 2 or 3.
constexpr std::string_view kClear = R"(cl@r movwf {FSR}
	clrf {INDF}
	incf {FSR},f
	btfsc {FSR},4
	goto $ - 3
	goto i@nt)";

// Clears from the address in W up to 15, where bit 4 of FSR comes on, then falls into cl@r with 16:
// on parts whose bank 0 starts below 16 (7 on the 12F508) the program's first variables lie there.
constexpr std::string_view kClearLow = R"(cl@r0 movwf {FSR}
	clrf {INDF}
	incf {FSR},f
	btfss {FSR},4
	goto $ - 3
	movlw 16)";

void WriteClearLow(LibraryFile& f) {
    Request(f, &LR::NeedClR);
    WriteCode(f, kClearLow);
}

void WriteClear(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, kClear);
}

constexpr RoutineBlock kClearBlocks[] = {
    {"cl@r0", &LR::NeedClRLow, WriteClearLow},
    {"cl@r", &LR::NeedClR, WriteClear},
};

} // namespace

std::span<const RoutineBlock> PinNumberBlocks() { return kPinNumberBlocks; }
std::span<const RoutineBlock> PinDirectionBlocks() { return kPinDirectionBlocks; }
std::span<const RoutineBlock> GosubBlocks() { return kGosubBlocks; }
std::span<const RoutineBlock> ClearBlocks() { return kClearBlocks; }

} // namespace lib12
