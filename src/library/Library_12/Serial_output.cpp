// RSOUT on 12-bit cores: the software transmitter rsout on the RSOUT pin with its bit delay sr@dly,
// and the decimal printer r@dec (pr@dec is the same printer sending to the display's print). There is no character dispatcher on this core, and its stack has
// two levels: the program's call of r@dec takes one and r@dec's call of the divide the other, so
// r@dec cannot call rsout. It jumps into it at rsoutd with GPR bit 5 set, and rsout jumps back to
// rs@g instead of returning; the next position is chosen through a jump table, which the library's
// size limit keeps in the first 256 words where the addition to PCL can reach it.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"
#include "library/Library_frame.h"

namespace lib12 {

namespace {

using libtext::ReportLibraryError;

// The divisions give one digit each from 10000 down; a non-zero digit ends the suppression of
// leading zeros (GPR bit 7); the units digit is always printed. The relative jumps count the words
// of this exact order. rs@g clears the bit that sends rsout back here, so that a character sent
// later through rsoutb, which does not clear it, returns to its caller.
constexpr std::string_view kDecimal = R"({dec} bsf {GPR},7
{dec}b movlw 5
	movwf {PP4}
	movlw 39
	movwf {PP1H}
	movlw 16
	goto $ + 14
{dec}3 movlw 3
	movwf {PP1H}
	movlw 232
	goto $ + 10
{dec}2 clrf {PP1H}
	movlw 100
	goto $ + 7
{dec}1 clrf {PP1H}
	movlw 10
	goto $ + 4
{dec}0 movfw {PP2}
	movwf {PP0}
	goto $ + 12
	movwf {PP1}
	movfw {PP2H}
	movwf {PP0H}
	movfw {PP2}
	movwf {PP0}
	call d@vd
	movfw {PP0}
	btfss {STATUS},2
	bcf {GPR},7
	btfsc {GPR},7
	goto $ + 5
	movlw '0'
	addwf {PP0},w
	bsf {GPR},5
	goto {sendd}
{g} bcf {GPR},5
	decf {PP4},f
	clrf {STATUS}
	movfw {PP4}
	addwf {PCL},f
{tbl} retlw 0
	goto {dec}0
	goto {dec}1
	goto {dec}2
	goto {dec}3)";

void WriteByteDecimal(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedRDec);
    WriteCode(f, "r@dec2b clrf {PP2H}");
}

void WriteDecimal(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedDivide);
    Request(f, &LibraryRequests::NeedRsout);
    WriteCode(f, kDecimal, {{"dec", "r@dec"}, {"g", "rs@g"}, {"tbl", "rso@tbl"}, {"sendd", "rsoutd"}});
}

// The same printer for PRINT: print jumps back to pr@g when GPR bit 5 is set, and pr@g clears it so
// that a character sent later through printb returns to its caller.
void WriteDisplayByteDecimal(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedPrDec);
    WriteCode(f, "pr@dec2b clrf {PP2H}");
}

void WriteDisplayDecimal(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedDivide);
    Request(f, &LibraryRequests::NeedPrint);
    WriteCode(f, kDecimal, {{"dec", "pr@dec"}, {"g", "pr@g"}, {"tbl", "pr@tbl"}, {"sendd", "printd"}});
}

// Start bit, eight data bits from the lowest, stop bit; both paths of r@bi take the same cycles.
// The same printer for BUSOUT: busout jumps back to b@g when GEN bit 5 is set. The I2C sender keeps
// its control byte in GPR and its acknowledge in PP4 bit 0, so this printer's flags are in GEN and its
// positions in GENH.
void WriteBusByteDecimal(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedBDec);
    WriteCode(f, "b@dec2b clrf {PP2H}");
}

void WriteBusDecimal(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedDivide);
    Request(f, &LibraryRequests::NeedBusout);
    WriteCode(f, kDecimal,
              {{"dec", "b@dec"}, {"g", "bus@g"}, {"tbl", "bus@tbl"}, {"sendd", "busoutd"}, {"GPR", AddressText(f, "GEN")}, {"PP4", AddressText(f, "GENH")}});
}

void WriteSend(LibraryFile& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedSrDly);
    Request(f, &LibraryRequests::NeedDelayus);
    const Settings& s = c.set;
    const bool decimal = c.need.NeedRDec;
    const std::string pin = std::to_string(s.RsoutPin);
    const std::string shadow = ShadowOf(f, s.RsoutPort);
    if (shadow.empty()) {
        ReportLibraryError(c, "RSOUT_PIN names no port of this device");
        return;
    }
    WriteText(f, "RSOUT_PORT = " + s.RsoutPort + "\nRSOUT_PIN = " + pin + "\nRSOUT_MODE = " + std::to_string(s.RsoutMode));
    WriteCode(f, "rsout");
    if (decimal) WriteCode(f, "\tbcf {GPR},5\nrsoutd");
    const std::initializer_list<Hole> holes = {{"port", s.RsoutPort}, {"pin", pin}, {"shadow", AddressText(f, shadow)},
                                               {"zero", s.RsoutMode == 1 ? "bsf" : "bcf"}, {"one", s.RsoutMode == 1 ? "bcf" : "bsf"}};
    WriteCode(f, R"(	movwf {PP1}
rsoutb bcf {shadow},{pin}
	movfw {shadow}
	tris {port}
	movlw 9
	movwf {PP1H}
	clrc
	call r@bi
	rrf {PP1},f
	decfsz {PP1H},f
	goto $ - 3
	setc
	call r@bi)",
              holes);
    if (s.RsoutPace > 0)
        WriteCode(f, "\tmovlw " + std::to_string(s.RsoutPace >> 8) + "\n\tmovwf {PP0H}\n\tmovlw " + std::to_string(s.RsoutPace & 255) +
                         "\n\tcall dlus@w");
    if (decimal) WriteCode(f, "\tbtfsc {GPR},5\n\tgoto rs@g");
    WriteCode(f, R"(	goto i@nt
r@bi skpnc
	goto $ + 4
	nop
	{zero} {port},{pin}
	goto sr@dly
	{one} {port},{pin}
	goto sr@dly)",
              holes);
}

constexpr RoutineBlock kSerialOutputBlocks[] = {
    {"r@dec2b", &LibraryRequests::NeedRDec2b, WriteByteDecimal},
    {"r@dec", &LibraryRequests::NeedRDec, WriteDecimal},
    {"rsout", &LibraryRequests::NeedRsout, WriteSend},
    {"pr@dec2b", &LibraryRequests::NeedPrDec2b, WriteDisplayByteDecimal},
    {"pr@dec", &LibraryRequests::NeedPrDec, WriteDisplayDecimal},
};

} // namespace

std::span<const RoutineBlock> SerialOutputBlocks() { return kSerialOutputBlocks; }

constexpr RoutineBlock kBusDecimalBlocks[] = {
    {"b@dec2b", &LibraryRequests::NeedBDec2b, WriteBusByteDecimal},
    {"b@dec", &LibraryRequests::NeedBDec, WriteBusDecimal},
};

std::span<const RoutineBlock> BusDecimalBlocks() { return kBusDecimalBlocks; }

std::string ShadowOf(LibraryFile& f, const std::string& port) {
    const std::string address = AddressText(f, port);
    for (const PortShadow& p : PortsOf(f))
        if (AddressText(f, p.port) == address) return std::string(p.shadow);
    return {};
}

} // namespace lib12
