// The converter routine rd@ad (ADIN) for 16-bit cores: the channel in W goes into ADCON0 with the
// converter on, the conversion clock into its select bits (the device file gives where each lies),
// the acquisition delay runs, one conversion is started and waited for, and the result comes back in
// W and PP7 (low byte) and PP7H. The justification of the result is the program's to choose.
#include "Compiler.h"
#include "symbols/Device_peripherals.h"
#include "library/Library_18/Library_18.h"
#include "symbols/Operands.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

std::string AdcNumber(uint32_t value) { return std::to_string(value); }

uint32_t AdcLowestBit(uint32_t mask) {
    uint32_t bit = 0;
    while (mask != 0 && !(mask & (1u << bit))) ++bit;
    return bit;
}

// The converter register at an address, by the name the device include gives it.
std::string ConverterRegister(LibraryFile18& f, uint32_t address) {
    for (const std::string_view name : {"ADCON0", "ADCON1", "ADCON2", "ADCON3L", "ANSEL"})
        if (IsDeclared(f.c, name) && GetVariableAddress(f.c, name) == address) return "{" + std::string(name) + "}";
    return AdcNumber(address);
}

// ADCON0 takes the channel in its CHS bits (bits 5..3 on the 18F452, 5..2 on the 18F4520, 6..2
// on the K22 parts), ADON, the clock select where ADCON0 holds it, GO clear; the reference select
// (VCFG on the J parts and the 18F1320) stays as the program set it. The clock select elsewhere
// (ADCON2, or ADCON1 on the J parts) has only its own bits replaced.
void WriteChannelSetup(LibraryFile18& f) {
    const AdcLayout a = ReadDevicePeripherals(f.c).adc;
    const uint32_t adcon0 = GetVariableAddress(f.c, "ADCON0");
    const uint32_t clock = (f.c.set.AdinTad << AdcLowestBit(a.clock)) & a.clock;
    uint32_t fixed = a.on;
    if (f.c.set.AdinRes > 8) fixed |= a.justify;
    if (a.clockRegister == adcon0) fixed |= clock;
    std::string code;
    // Each rotation brings the carry into bit 0; the mask drops what it brought.
    for (uint32_t k = 0; k < AdcLowestBit(a.channel); ++k) code += "\trlcf WREG,f\n";
    code += "\tandlw " + AdcNumber(a.channel) + "\n";
    if (fixed != 0) code += "\tiorlw " + AdcNumber(fixed) + "\n";
    if (a.reference != 0) code += "\txorwf {ADCON0},w\n\tandlw " + AdcNumber(255 & ~a.reference) + "\n\txorwf {ADCON0},w\n";
    code += "\tmovwf {ADCON0}";
    if (a.clock != 0 && a.clockRegister != adcon0) {
        const std::string reg = ConverterRegister(f, a.clockRegister);
        code += "\n\tmovlw " + AdcNumber(clock) + "\n\txorwf " + reg + ",w\n\tandlw " + AdcNumber(a.clock) + "\n\txorwf " + reg + ",w\n\tmovwf " + reg;
    }
    WriteCode(f, code);
}

void WriteAcquisitionDelay(LibraryFile18& f) {
    const uint32_t stime = f.c.set.AdinStime;
    if (stime == 0) return;
    Request(f, &LR::NeedDelayus);
    if (stime < 256) return WriteCode(f, "\tmovlw " + std::to_string(stime) + "\n\tcall dl@us");
    WriteCode(f, "\tmovlw " + std::to_string(stime >> 8) + "\n\tmovwf {PP0H}\n\tmovlw " + std::to_string(stime & 255) + "\n\tcall dlus@w");
}

void WriteAdc(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    const Settings& s = f.c.set;
    WriteText(f, "ADIN_STIME=" + std::to_string(s.AdinStime) + "\nADIN_TAD=" + std::to_string(s.AdinTad) + "\nADIN_RES=" + std::to_string(s.AdinRes));
    WriteLine(f, "rd@ad");
    WriteChannelSetup(f);
    WriteAcquisitionDelay(f);
    const std::string go = AdcNumber(AdcLowestBit(ReadDevicePeripherals(f.c).adc.go));
    WriteCode(f, "\tbsf {ADCON0}," + go);
    if (s.WatchdogEnabled) WriteCode(f, "\tclrwdt\n\tbtfsc {ADCON0}," + go + "\n\tbra $ - 4");
    else WriteCode(f, "\tbtfsc {ADCON0}," + go + "\n\tbra $ - 2");
    if (s.AdinRes <= 8) WriteCode(f, "\tclrf {PP7H}\n\tmovfw {ADRESH}");
    else WriteCode(f, "\tmovff {ADRESH},{PP7H}\n\tmovfw {ADRESL}");
    WriteCode(f, "\tmovwf {PP7}\n\tgoto i@nt");
}

constexpr RoutineBlock kAdcBlocks[] = {
    {"rd@ad", &LR::NeedAdin, WriteAdc},
};

} // namespace

std::span<const RoutineBlock> AdcBlocks() { return kAdcBlocks; }

} // namespace lib18
