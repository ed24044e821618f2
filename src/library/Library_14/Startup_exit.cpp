// The common exit i@nt, through which library routines return with bank 0 selected, and the
// start-up code Start@, which runs once after reset and falls through into the program.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

// i@nt2 keeps the indirect bank bit (STATUS bit 7).
constexpr std::string_view kCommonExit = R"(i@nt bcf {STATUS},7
i@nt2 bcf {STATUS},5
	bcf {STATUS},6
	{fill}
	return)";

void WriteCommonExit(LibraryFile14& f) { WriteCode(f, kCommonExit); }

constexpr RoutineBlock kCommonExitBlocks[] = {
    {"i@nt", &LibraryRequests::NeedFin, WriteCommonExit},
};

// The serial port and the I2C master interleaved, so that bank 1 is selected once.
constexpr std::string_view kSerialAndI2cInit = R"(	bsf {STATUS},5
	movlw {spbrg}
	movwf {SPBRG}
	movlw {txsta}
	movwf {TXSTA}
	movlw {bitrate}
	movwf {SSPADD}
	movlw 10000000b
	movwf {SSPSTAT}
	bcf {STATUS},5
	movlw {rcsta}
	movwf {RCSTA}
	movlw 40
	movwf {SSPCON})";

constexpr std::string_view kSerialInit = R"(	bsf {STATUS},5
	movlw {spbrg}
	movwf {SPBRG}
	movlw {txsta}
	movwf {TXSTA}
	bcf {STATUS},5
	movlw {rcsta}
	movwf {RCSTA})";

constexpr std::string_view kI2cInit = R"(	movlw 40
	movwf {SSPCON}
	bsf {STATUS},5
	movlw {bitrate}
	movwf {SSPADD}
	movlw 10000000b
	movwf {SSPSTAT}
	bcf {STATUS},5)";

// The calibration value stands in a retlw at the last word of program memory.
constexpr std::string_view kOscillatorCalibration = R"(	call {word}
	bsf {STATUS},5
	movwf OSCCAL
	bcf {STATUS},5)";

void WritePortInitialisation(LibraryFile14& f) {
    const Compiler& c = f.c;
    const HserialValues& h = c.set.HserialSettings;
    const std::initializer_list<Hole> values = {{"spbrg", std::to_string(h.Spbrg)},
                                                {"txsta", std::to_string(h.Txsta)},
                                                {"rcsta", std::to_string(h.Rcsta)},
                                                {"bitrate", std::to_string(c.set.HbusBitrate)}};
    if (c.need.NeedHserialInit && c.need.NeedMsspInit) WriteCode(f, kSerialAndI2cInit, values);
    else if (c.need.NeedHserialInit) WriteCode(f, kSerialInit, values);
    else if (c.need.NeedMsspInit) WriteCode(f, kI2cInit, values);
}

void WriteOscillatorCalibration(LibraryFile14& f) {
    const OsccalSettings& osccal = f.c.decl.osccal;
    if (osccal.for1024) WriteCode(f, kOscillatorCalibration, {{"word", "1023"}});
    if (osccal.for2048) WriteCode(f, kOscillatorCalibration, {{"word", "2047"}});
}

// Each line clears or sets a byte that the program declared; undeclared ones are left out.
void WriteStateClears(LibraryFile14& f) {
    Compiler& c = f.c;
    // The package sets its error bits and never clears them, so they must start clear: RAM holds
    // anything at power-up.
    if (IsDeclared(c, "_FP_FLAGS")) WriteCode(f, "\tclrf _FP_FLAGS\n\tbsf _FP_FLAGS,6\n\tbsf _FP_FLAGS,7");
    if (IsDeclared(c, "BPF")) WriteCode(f, "\tclrf {BPF}");
    // STR$ into the upper banks sets its flag only around its own conversion: every other STR$
    // finds it clear.
    if (IsDeclared(c, "CH@IRP")) WriteCode(f, "\tclrf CH@IRP");
    if (IsDeclared(c, "_GLCD_FONT")) WriteCode(f, "\tclrf _GLCD_FONT");
    if (IsDeclared(c, "_GLCD_FLAG")) WriteCode(f, "\tclrf _GLCD_FLAG");
}

// RSOUT makes its pin an output only at its first character: until then the line floats, and a
// receiver may take that for a start bit and lose the first character's framing. The pin is driven to
// its idle level (high in the true mode, low in the inverted one) from the start, latch first.
void WriteRsoutIdle(LibraryFile14& f) {
    const Settings& s = f.c.set;
    if (!f.c.need.NeedRsout) return;
    const std::string pin = s.RsoutPort + "," + std::to_string(s.RsoutPin);
    WriteCode(f, "\t{idle} {pin}\n\tbsf {STATUS},5\n\tbcf {pin}\n\tbcf {STATUS},5", {{"idle", s.RsoutMode == 1 ? "bcf" : "bsf"}, {"pin", pin}});
}

bool ExternalPrintWanted(const Compiler& c) { return c.set.GlcdExternalPrint.Found && c.need.NeedPrint && c.set.LcdType == 1; }

} // namespace

std::span<const RoutineBlock> CommonExitBlocks() { return kCommonExitBlocks; }

void WriteStartup(LibraryFile14& f) {
    Compiler& c = f.c;
    // The external graphic print routine is a routine like the others: it stands before Start@, out
    // of the path that start-up takes into the program.
    if (ExternalPrintWanted(c)) WriteLine(f, IncludeLine(c, c.set.GlcdExternalPrint.Name + ".INC"));
    WriteLine(f, "Start@");
    WritePortInitialisation(f);
    WriteRsoutIdle(f);
    WriteOscillatorCalibration(f);
    WriteStateClears(f);
    if (ExternalPrintWanted(c)) {
        if (IsDeclared(c, "_GLCD_XPOS")) WriteCode(f, "\tclrf _GLCD_XPOS");
        if (IsDeclared(c, "_GLCD_YPOS")) WriteCode(f, "\tclrf _GLCD_YPOS");
    }
}

} // namespace lib14
