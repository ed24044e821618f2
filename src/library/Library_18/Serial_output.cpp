// The software serial transmitter rsout on the RSOUT pin with its bit delay sr@dly, the hardware
// serial transmitters hrsout and hrsout@2 (with their parity counters) and the
// character dispatcher ch@snd, through which the shared text routines reach the device whose code
// the statement wrote into BPFH.
#include "Compiler.h"
#include "library/Baud_divider.h"
#include "library/Library_18/Library_18.h"
#include "library/Library_frame.h"

namespace lib18 {

namespace {

using libtext::ReportLibraryError;

// The bit time in microseconds less the 13 instruction cycles of one bit around the delay, rounded.
int32_t BitDelayMicroseconds(const Compiler& c) {
    const auto baud = static_cast<int32_t>(c.set.SerialBaud);
    const int32_t xtal = c.XtalMHz;
    if (xtal == 3) return 1000000 / baud - 15;
    return 1000000 / baud - (xtal / 2 + 52) / xtal;
}

// Start bit, eight data bits from the lowest, stop bit. The TRIS register of a port stands 18
// addresses above it. Both paths of rso@bit take the same cycles, so 0 and 1 bits last equally long,
// and the loop around sr@dly takes the 13 cycles the bit delay leaves it (the filler makes up the
// cycle the relative call saves): one cycle short, every bit at 19200 baud and 4 MHz came 2% fast.
void WriteSoftwareSend(LibraryFile18& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedSrDly);
    Request(f, &LibraryRequests::NeedDelayus);
    Request(f, &LibraryRequests::NeedChSnd);
    const Settings& s = c.set;
    const std::string bit = std::to_string(s.RsoutPin);
    const bool inverted = s.RsoutMode == 1;
    WriteText(f, "RSOUT_PORT=" + s.RsoutPort + "\nRSOUT_PIN=" + bit + "\nRSOUT_MODE=" + std::to_string(s.RsoutMode));
    const std::initializer_list<Hole> holes = {{"port", s.RsoutPort}, {"bit", bit}, {"zero", inverted ? "bsf" : "bcf"}, {"one", inverted ? "bcf" : "bsf"}};
    WriteCode(f, R"(rsout@
rsout movwf {GPR}
	movwf {PP1}
	bcf {port} + 18,{bit}
	movlw 9
	movwf {PP1H}
	clrc
rso@lp rcall rso@bit
	rrcf {PP1},f
	{fill}
	decfsz {PP1H},f
	bra rso@lp
	setc
	rcall rso@bit)",
              holes);
    if (s.RsoutPace > 0)
        WriteCode(f, "\tmovlw " + std::to_string(s.RsoutPace >> 8) + "\n\tmovwf {PP0H}\n\tmovlw " + std::to_string(s.RsoutPace & 255) +
                         "\n\tcall dlus@w");
    WriteCode(f, "\tmovfw {GPR}");
    if (c.need.NeedSroT) WriteCode(f, "\tsetc");
    WriteCode(f, R"(	goto i@nt
rso@bit bc rso@bh
	{fill}
	{zero} {port},{bit}
	bra sr@dly
rso@bh {one} {port},{bit}
	bra sr@dly)",
              holes);
}

// One bit time, through the microsecond delay.
void WriteBitDelay(LibraryFile18& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedDelayus);
    if (c.set.SerialBaud == 0 || c.XtalMHz <= 0) {
        ReportLibraryError(c, "SERIAL_BAUD 0 gives no baud rate for RSOUT");
        return;
    }
    const int32_t bit = BitDelayMicroseconds(c);
    if (const auto refusal = SoftwareBaudRefusal(c.set.SerialBaud, c.XtalMHz, bit, MicrosecondAllowance(f))) {
        ReportLibraryError(c, *refusal);
        return;
    }
    WriteCode(f, "sr@dly movlw " + std::to_string(bit >> 8) + "\n\tmovwf {PP0H}\n\tmovlw " + std::to_string(bit & 255) + "\n\tgoto dlus@w");
}

// One USART's transmitter: its labels, registers and settings.
struct Transmitter {
    std::string_view label;
    std::string_view parityCounter;
    std::string_view interruptFlags; // the register holding TXIF
    std::string_view transmitRegister;
    libtext::RequestFlag parity;
    libtext::RequestFlag init;
    HserialValues Settings::*settings;
};

constexpr Transmitter kFirst{"hrsout", "hs@par", "PIR1", "TXREG", &LibraryRequests::NeedHsPar, &LibraryRequests::NeedHserialInit,
                             &Settings::HserialSettings};
constexpr Transmitter kSecond{"hrsout@2", "hs@par2", "PIR3", "TXREG2", &LibraryRequests::NeedHsPar2, &LibraryRequests::NeedHserial2Init,
                              &Settings::Hserial2Settings};

// With parity the character keeps seven data bits and bit 7 makes the count of ones even (or odd).
// W leaves as the character was sent. The transmitter's registers lie in the access bank and BSR is
// not changed: the routine returns by itself, not through i@nt. The carry tells the sending routines
// that the character left only where a time-out may stop them.
void WriteTransmitter(LibraryFile18& f, const Transmitter& t) {
    Request(f, t.init);
    const std::initializer_list<Hole> holes = {{"flags", std::string(t.interruptFlags)}, {"counter", std::string(t.parityCounter)}};
    WriteCode(f, t.label);
    if (f.c.need.*t.parity) {
        WriteCode(f, "\tandlw 127\n\trcall {counter}", holes);
        WriteCode(f, (f.c.set.*t.settings).Parity ? "\tbtfsc {PP4},0" : "\tbtfss {PP4},0");
        WriteCode(f, "\tiorlw 128");
    }
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt\n\tbtfss {flags},TXIF\n\tbra $ - 4", holes);
    else WriteCode(f, "\tbtfss {flags},TXIF\n\tbra $ - 2", holes);
    WriteCode(f, "\tmovwf " + std::string(t.transmitRegister));
    if (f.c.need.NeedSroT) WriteCode(f, "\tsetc");
    WriteCode(f, "\treturn");
}

// PP4 := the number of one bits in W; W is kept.
void WriteParityCounter(LibraryFile18& f, std::string_view label) {
    WriteCode(f, std::string(label) + R"( movwf {PP0}
	movlw 8
	movwf {PP0H}
	movfw {PP0}
	clrf {PP4}
	rrcf {PP0},f
	skpnc
	incf {PP4},f
	decfsz {PP0H},f
	bra $ - 8
	return)");
}

void WriteFirstSend(LibraryFile18& f) { WriteTransmitter(f, kFirst); }
void WriteFirstParity(LibraryFile18& f) { WriteParityCounter(f, kFirst.parityCounter); }
void WriteSecondSend(LibraryFile18& f) { WriteTransmitter(f, kSecond); }
void WriteSecondParity(LibraryFile18& f) { WriteParityCounter(f, kSecond.parityCounter); }

} // namespace

std::string TransmitterIdleWait(const LibraryFile18& f) {
    const Compiler& c = f.c;
    std::string wait;
    const auto add = [&](std::string_view txsta) {
        if (!wait.empty()) wait += "\n";
        const std::string test = "\tbtfss {" + std::string(txsta) + "},1\n";
        wait += c.set.WatchdogEnabled ? "\tclrwdt\n" + test + "\tbra $ - 4" : test + "\tbra $ - 2";
    };
    if (c.need.NeedHrsout) add("TXSTA");
    if (c.need.NeedHrsout2) add("TXSTA2");
    return wait;
}

namespace {

// A Sleep stops the baud-rate clock: the last bytes must have left before it.
void WriteTransmitterIdle(LibraryFile18& f) {
    WriteCode(f, "hs@idl");
    WriteCode(f, TransmitterIdleWait(f));
    WriteCode(f, "\treturn");
}

// One output device reached through one bit of BPFH.
struct DeviceBit {
    libtext::RequestFlag requested;
    int bit;
    std::string_view jump;
};

constexpr DeviceBit kDeviceBits[] = {
    {&LibraryRequests::NeedPrint, 7, "goto print"},  {&LibraryRequests::NeedRsout, 6, "goto rsout@"},
    {&LibraryRequests::NeedSerout, 5, "goto serout"}, {&LibraryRequests::NeedSroF, 4, "goto sro@f"},
    {&LibraryRequests::NeedSroT, 3, "goto sro@t"},   {&LibraryRequests::NeedHrsout, 2, "bra hrsout"},
};

// The codes of bits 1 and 0 together: 3 the software I2C bus, 2 a RAM array, 1 the MSSP bus, 0 the
// second USART. A code that matches no test returns rather than running into the next block.
void WriteLowCodes(LibraryFile18& f) {
    const LibraryRequests& n = f.c.need;
    if (n.NeedBusout) WriteCode(f, "\tbtfss {BPFH},1\n\tbra $ + 6\n\tbtfsc {BPFH},0\n\tgoto busout");
    if (n.NeedChSndToArray) {
        if (n.NeedSroT) WriteCode(f, "\tbtfss {BPFH},1\n\tbra $ + 14\n\tbtfsc {BPFH},0\n\tbra $ + 10\n\tsetc");
        else WriteCode(f, "\tbtfss {BPFH},1\n\tbra $ + 12\n\tbtfsc {BPFH},0\n\tbra $ + 8");
        WriteCode(f, "\tbtfsc {BPFH},1\n\tmovwf POSTINC0\n\treturn");
    }
    if (n.NeedHbusout) WriteCode(f, "\tbtfsc {BPFH},1\n\tbra $ + 6\n\tbtfsc {BPFH},0\n\tgoto hbusout");
    if (n.NeedHrsout2) WriteCode(f, "\tbra hrsout@2");
    else WriteCode(f, "\treturn");
}

void WriteCharacterSend(LibraryFile18& f) {
    WriteCode(f, "ch@snd");
    for (const DeviceBit& device : kDeviceBits) {
        if (!(f.c.need.*device.requested)) continue;
        WriteCode(f, "\tbtfsc {BPFH}," + std::to_string(device.bit) + "\n\t" + std::string(device.jump));
    }
    WriteLowCodes(f);
}

constexpr RoutineBlock kSerialOutputBlocks[] = {
    {"rsout", &LibraryRequests::NeedRsout, WriteSoftwareSend},
    {"sr@dly", &LibraryRequests::NeedSrDly, WriteBitDelay},
    {"hrsout", &LibraryRequests::NeedHrsout, WriteFirstSend},
    {"hs@par", &LibraryRequests::NeedHsPar, WriteFirstParity},
    {"hrsout@2", &LibraryRequests::NeedHrsout2, WriteSecondSend},
    {"hs@par2", &LibraryRequests::NeedHsPar2, WriteSecondParity},
    {"ch@snd", &LibraryRequests::NeedChSnd, WriteCharacterSend},
    {"hs@idl", &LibraryRequests::NeedSendIdle, WriteTransmitterIdle},
};

} // namespace

std::span<const RoutineBlock> SerialOutputBlocks() { return kSerialOutputBlocks; }

} // namespace lib18
