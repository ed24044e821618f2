// The converter routine rd@ad (ADIN): the channel in W goes into ADCON0 with the conversion clock,
// the acquisition delay runs, one conversion is started and waited for, and the result comes back in
// W and PP7 (low byte) and PP7H. Where the clock bits and the channel bits lie differs between the
// families of converter: the device file gives each from the part's header.
#include "Compiler.h"
#include "symbols/Device_peripherals.h"
#include "library/Library_14/Library_14.h"
#include "symbols/Operands.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

// A register of bank 1 as the address within its bank: the code selects the bank itself.
std::string InBank(LibraryFile14& f, std::string_view reg) {
    if (!IsDeclared(f.c, reg)) return AddressText(f, reg);
    return std::to_string(GetVariableAddress(f.c, reg) & 127);
}

std::string AdcNumber(uint32_t value) { return std::to_string(value); }

uint32_t AdcLowestBit(uint32_t mask) {
    uint32_t bit = 0;
    while (mask != 0 && !(mask & (1u << bit))) ++bit;
    return bit;
}

// ADCON0 takes the channel in its CHS bits, ADON, the clock select and ADFM where it holds them
// (ADFM set for a result of more than 8 bits, which is read right-justified), GO clear; the
// reference select stays as the program set it. Each bit's place is the device file's, read from
// the part's own header: CHS2:CHS0 lie in bits 5..3 on the 16F877A, CHS3:CHS0 in bits 5..2 on the
// 16F886 and 16F690, whose ADCON0 also holds ADFM and VCFG.
void WriteChannelSetup(LibraryFile14& f) {
    const AdcLayout a = ReadDevicePeripherals(f.c).adc;
    const uint32_t shift = AdcLowestBit(a.channel);
    uint32_t fixed = a.on;
    if (f.c.set.AdinRes > 8) fixed |= a.justify;
    if (a.clockRegister == GetVariableAddress(f.c, "ADCON0")) fixed |= (f.c.set.AdinTad << AdcLowestBit(a.clock)) & a.clock;
    std::string code = "\tmovwf {PP3}\n";
    // Each rlf brings the carry into bit 0; the mask drops what it brought.
    for (uint32_t k = 1; k < shift; ++k) code += "\trlf {PP3},f\n";
    code += shift == 0 ? "\tmovfw {PP3}\n" : "\trlf {PP3},w\n";
    code += "\tandlw " + AdcNumber(a.channel) + "\n";
    if (fixed != 0) code += "\tiorlw " + AdcNumber(fixed) + "\n";
    // CHS3 apart from CHS2:CHS0 (16F7x7): channel bit 3 now lies at bit 3 + shift - 1 of PP3.
    if (a.channelBit3 != 0) code += "\tbtfsc {PP3}," + AdcNumber(3 + (shift > 0 ? shift - 1 : 0)) + "\n\tiorlw " + AdcNumber(a.channelBit3) + "\n";
    // W's bits replace ADCON0's except the reference select: ((W ^ ADCON0) & owned) ^ ADCON0.
    if (a.reference != 0) code += "\txorwf {ADCON0},w\n\tandlw " + AdcNumber(255 & ~a.reference) + "\n\txorwf {ADCON0},w\n";
    code += "\tmovwf {ADCON0}";
    WriteCode(f, code);
}

// The clock select where it lies outside ADCON0 (ADCON1 on the 16F690, ANSEL on the 12F675),
// replacing only its bits, in the register's own bank.
void WriteClockSetup(LibraryFile14& f) {
    const AdcLayout a = ReadDevicePeripherals(f.c).adc;
    if (a.clock == 0 || a.clockRegister == GetVariableAddress(f.c, "ADCON0")) return;
    const uint32_t clock = (f.c.set.AdinTad << AdcLowestBit(a.clock)) & a.clock;
    std::string select, back;
    if (a.clockRegister & 0x80) select += "\tbsf {STATUS},5\n", back += "\n\tbcf {STATUS},5";
    if (a.clockRegister & 0x100) select += "\tbsf {STATUS},6\n", back += "\n\tbcf {STATUS},6";
    const std::string reg = AdcNumber(a.clockRegister & 127);
    WriteCode(f, select + "\tmovlw " + AdcNumber(clock) + "\n\txorwf " + reg + ",w\n\tandlw " + AdcNumber(a.clock) + "\n\txorwf " + reg +
                     ",w\n\tmovwf " + reg + back);
}

void WriteAcquisitionDelay(LibraryFile14& f) {
    const uint32_t stime = f.c.set.AdinStime;
    if (stime == 0) return;
    Request(f, &LR::NeedDelayus);
    if (stime < 256) return WriteCode(f, "\tmovlw " + std::to_string(stime) + "\n\tcall dl@us");
    WriteCode(f, "\tmovlw " + std::to_string(stime >> 8) + "\n\tmovwf {PP0H}\n\tmovlw " + std::to_string(stime & 255) + "\n\tcall dlus@w");
}

// An 8-bit result is the converter's high byte: ADRES, or ADRESH on converters of more bits, whose
// program chooses left justification for it.
void WriteResult(LibraryFile14& f) {
    if (f.c.set.AdinRes <= 8) {
        const std::string_view high = IsDeclared(f.c, "ADRES") ? "ADRES" : "ADRESH";
        return WriteCode(f, "\tclrf {PP7H}\n\tmovfw {high}", {{"high", AddressText(f, high)}});
    }
    WriteCode(f, "\tmovfw {ADRESH}\n\tmovwf {PP7H}\n\tbsf {STATUS},5\n\tmovfw {low}\n\tbcf {STATUS},5", {{"low", InBank(f, "ADRESL")}});
}

void WriteAdc(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    const Settings& s = f.c.set;
    WriteText(f, "ADIN_STIME = " + std::to_string(s.AdinStime) + "\nADIN_TAD = " + std::to_string(s.AdinTad) + "\nADIN_RES = " +
                     std::to_string(s.AdinRes));
    WriteLine(f, "rd@ad");
    WriteChannelSetup(f);
    WriteClockSetup(f);
    WriteAcquisitionDelay(f);
    const std::string go = AdcNumber(AdcLowestBit(ReadDevicePeripherals(f.c).adc.go));
    WriteCode(f, "\tbsf {ADCON0}," + go);
    if (s.WatchdogEnabled) WriteCode(f, "\tclrwdt\n\tbtfsc {ADCON0}," + go + "\n\tgoto $ - 2");
    else WriteCode(f, "\tbtfsc {ADCON0}," + go + "\n\tgoto $ - 1");
    WriteResult(f);
    WriteCode(f, "\tmovwf {PP7}\n\tgoto i@nt");
}

constexpr RoutineBlock kAdcBlocks[] = {
    {"rd@ad", &LR::NeedAdin, WriteAdc},
};

} // namespace

std::span<const RoutineBlock> AdcBlocks() { return kAdcBlocks; }

} // namespace lib14
