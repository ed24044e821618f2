// The reset and interrupt vectors, the common exit i@nt through which library routines return with
// bank 0 selected, the floating-point package's includes, and the start-up code Start@, which runs
// once after reset and falls through into the program.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

// i@nt3 leaves the bank as it is; i@ntr is the bare return.
constexpr std::string_view kCommonExit = R"(i@nt movlb 0
i@nt3 {fill}
i@ntr return)";

void WriteCommonExit(LibraryFile18& f) { WriteCode(f, kCommonExit); }

constexpr RoutineBlock kCommonExitBlocks[] = {
    {"i@nt", &LibraryRequests::NeedFin, WriteCommonExit},
};

// What stands at an interrupt vector: a jump to the declared handler, or, with only the polled
// software interrupt declared, a return. False when neither is declared.
bool WriteVectorBody(LibraryFile18& f, const InterruptVector& vector, std::string_view softReturn) {
    if (vector.declared) {
        WriteCode(f, "\tgoto {handler}", {{"handler", vector.label}});
        return true;
    }
    if (!f.c.decl.soft.declared) return false;
    WriteCode(f, softReturn);
    return true;
}

bool VectorWanted(const Compiler& c, const InterruptVector& vector) { return vector.declared || c.decl.soft.declared; }

// The program stands 512 bytes higher, above a bootloader in low memory.
void WriteVectorsAboveBootloader(LibraryFile18& f) {
    const DeclarationState& d = f.c.decl;
    WriteCode(f, "\tgoto Start@");
    WriteLine(f, "\torg 520");
    WriteVectorBody(f, d.HighPriorityVector, "\treturn ");
    if (!VectorWanted(f.c, d.LowPriorityVector)) return;
    WriteLine(f, "\torg 536");
    WriteVectorBody(f, d.LowPriorityVector, "\treturn");
}

struct ExternalPrint {
    bool wanted;
    std::string name;
};

ExternalPrint ExternalPrintOf(const Compiler& c) {
    return {c.set.GlcdExternalPrint.Found && c.need.NeedPrint && c.set.LcdType == 1, c.set.GlcdExternalPrint.Name};
}

// Each serial port's three registers, loaded with its settings.
void WriteSerialPortInit(LibraryFile18& f, const HserialValues& h, std::string_view suffix) {
    const std::string s(suffix);
    WriteCode(f, "\tmovlw " + std::to_string(h.Spbrg) + "\n\tmovwf {SPBRG" + s + "}\n\tmovlw " + std::to_string(h.Txsta) + "\n\tmovwf {TXSTA" + s +
                     "}\n\tmovlw " + std::to_string(h.Rcsta) + "\n\tmovwf {RCSTA" + s + "}");
}

// RSOUT makes its pin an output only at its first character: until then the line floats, and a
// receiver may take that for a start bit and lose the first character's framing. The pin is driven to
// its idle level (high in the true mode, low in the inverted one) from the start, latch first; the
// port's TRIS register stands 18 addresses above it.
void WriteRsoutIdle(LibraryFile18& f) {
    const Settings& s = f.c.set;
    if (!f.c.need.NeedRsout) return;
    WriteCode(f, "\t{idle} {port},{bit}\n\tbcf {port} + 18,{bit}",
              {{"idle", s.RsoutMode == 1 ? "bcf" : "bsf"}, {"port", s.RsoutPort}, {"bit", std::to_string(s.RsoutPin)}});
}

// I2C master mode with the module on, the bit rate, slew-rate control off.
constexpr std::string_view kI2cMasterInit = R"(	movlw 40
	movwf {SSPCON1}
	movlw {bitrate}
	movwf {SSPADD}
	movlw 10000000b
	movwf {SSPSTAT})";

} // namespace

std::span<const RoutineBlock> CommonExitBlocks() { return kCommonExitBlocks; }

void WriteVectors(LibraryFile18& f) {
    const Compiler& c = f.c;
    const DeclarationState& d = c.decl;
    if (c.set.BootloaderLowMemory) return WriteVectorsAboveBootloader(f);
    if (c.set.IcdEnabled) WriteCode(f, "\tnop");
    WriteCode(f, "\tgoto Start@");
    // A bootloader at the top of memory jumps to 8 as well; the vector stands there in any case.
    if (c.set.BootloaderEnabled) WriteLine(f, "\torg 8");
    if (VectorWanted(c, d.HighPriorityVector) && !c.set.BootloaderEnabled) WriteLine(f, "\torg 8");
    WriteVectorBody(f, d.HighPriorityVector, "\treturn ");
    if (!VectorWanted(c, d.LowPriorityVector)) return;
    WriteLine(f, "\torg 24");
    WriteVectorBody(f, d.LowPriorityVector, "\treturn");
}

void WriteFloatIncludes(LibraryFile18& f) {
    const Compiler& c = f.c;
    if (c.need.NeedFloatTrigInclude) WriteLine(f, IncludeLine(c, "FLM_TRIG.INC"));
    if (c.need.NeedFloatPackage) WriteLine(f, IncludeLine(c, "FLM_SRC.INC"));
}

void WriteStartup(LibraryFile18& f) {
    Compiler& c = f.c;
    const ExternalPrint print = ExternalPrintOf(c);
    // The external graphic print routine is a routine like the others: it stands before Start@, out
    // of the path that start-up takes into the program.
    if (print.wanted) WriteLine(f, IncludeLine(c, print.name + ".INC"));
    WriteLine(f, "Start@ equ $");
    // The float package's flags start from their defaults.
    if (IsDeclared(c, "_FP_FLAGS")) WriteCode(f, "\tmovlw 0100000b\n\tmovwf _FP_FLAGS");
    if (IsDeclared(c, "BPF")) WriteCode(f, "\tclrf {BPF}");
    WriteRsoutIdle(f);
    // A bootloader may leave its serial port on; a part without a serial port has nothing to turn off.
    if (c.need.NeedHserialInit) WriteSerialPortInit(f, c.set.HserialSettings, "");
    else if (c.set.BootloaderEnabled && IsDeclared(c, "RCSTA")) WriteCode(f, "\tclrf {RCSTA}");
    if (c.need.NeedHserial2Init) WriteSerialPortInit(f, c.set.Hserial2Settings, "2");
    if (c.need.NeedMsspInit) WriteCode(f, kI2cMasterInit, {{"bitrate", std::to_string(c.set.HbusBitrate)}});
    if (IsDeclared(c, "_GLCD_FONT")) WriteCode(f, "\tclrf _GLCD_FONT");
    if (IsDeclared(c, "_GLCD_FLAG")) WriteCode(f, "\tclrf _GLCD_FLAG");
    if (!print.wanted) return;
    if (IsDeclared(c, "_GLCD_XPOS")) WriteCode(f, "\tclrf _GLCD_XPOS");
    if (IsDeclared(c, "_GLCD_YPOS")) WriteCode(f, "\tclrf _GLCD_YPOS");
}

} // namespace lib18
