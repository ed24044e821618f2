// The software serial transmitter rsout on the RSOUT pin with its bit delay sr@dly, the hardware
// serial transmitter hrsout (with its parity counter hs@par) and the character
// dispatcher ch@snd, through which the shared text routines reach the device whose code the
// statement wrote into BPFH.
#include <algorithm>
#include <string>

#include "Compiler.h"
#include "library/Baud_divider.h"
#include "library/Library_14/Library_14.h"
#include "library/Library_frame.h"

namespace lib14 {

namespace {

using libtext::ReportLibraryError;

// The bit time in microseconds less the instructions of one bit around the delay; below 0 when the
// rate is too fast for the crystal.
int32_t BitDelayMicroseconds(const Compiler& c) {
    return static_cast<int32_t>(1000000 / c.set.SerialBaud) - 52 / c.XtalMHz;
}

// Start bit, eight data bits from the lowest, stop bit. The pin's TRIS bit is its port's bit in
// bank 1. Both paths of rso@bit take the same cycles, so 0 and 1 bits last equally long.
void WriteSoftwareSend(LibraryFile14& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedSrDly);
    Request(f, &LibraryRequests::NeedDelayus);
    Request(f, &LibraryRequests::NeedChSnd);
    const Settings& s = c.set;
    const std::string pin = s.RsoutPort + "," + std::to_string(s.RsoutPin);
    const bool inverted = s.RsoutMode == 1;
    WriteText(f, "RSOUT_PORT = " + s.RsoutPort + "\nRSOUT_PIN = " + std::to_string(s.RsoutPin) + "\nRSOUT_MODE = " + std::to_string(s.RsoutMode));
    WriteCode(f, R"(rsout@
rsout movwf {GPR}
	movwf {PP1}
	bsf {STATUS},5
	bcf {pin}
	bcf {STATUS},5
	movlw 9
	movwf {PP1H}
	clrc
	call rso@bit
	rrf {PP1},f
	decfsz {PP1H},f
	goto $ - 3
	setc
	call rso@bit)",
              {{"pin", pin}});
    if (s.RsoutPace > 0)
        WriteCode(f, "\tmovlw " + std::to_string(s.RsoutPace >> 8) + "\n\tmovwf {PP0H}\n\tmovlw " + std::to_string(s.RsoutPace & 255) +
                         "\n\tcall dlus@w");
    WriteCode(f, "\tmovfw {GPR}");
    if (c.need.NeedSroT) WriteCode(f, "\tsetc");
    WriteCode(f, R"(	goto i@nt
rso@bit skpnc
	goto $ + 4
	{fill}
	{zero} {pin}
	goto sr@dly
	{one} {pin}
	goto sr@dly)",
              {{"pin", pin}, {"zero", inverted ? "bsf" : "bcf"}, {"one", inverted ? "bcf" : "bsf"}});
}

// One bit time, through the microsecond delay.
void WriteBitDelay(LibraryFile14& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedDelayus);
    WriteText(f, "SERIAL_BAUD = " + std::to_string(c.set.SerialBaud));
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

// With parity the character keeps seven data bits and bit 7 makes the count of ones even (or odd).
// The routine is entered in bank 0, where PIR1 and TXREG lie, and changes no bank bit: it returns by
// itself, not through i@nt. The carry tells the sending routines that the character left only where
// a time-out may stop them.
void WriteHardwareSend(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedHserialInit);
    WriteCode(f, "hrsout");
    if (f.c.need.NeedHsPar) {
        WriteCode(f, "\tandlw 127\n\tcall hs@par");
        WriteCode(f, f.c.set.HserialSettings.Parity ? "\tbtfsc {PP4},0" : "\tbtfss {PP4},0");
        WriteCode(f, "\tiorlw 128");
    }
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt\n\tbtfss {PIR1},TXIF\n\tgoto $ - 2");
    else WriteCode(f, "\tbtfss {PIR1},TXIF\n\tgoto $ - 1");
    WriteCode(f, "\tmovwf {TXREG}");
    if (f.c.need.NeedSroT) WriteCode(f, "\tsetc");
    WriteCode(f, "\treturn");
}

} // namespace

std::string TransmitterIdleWait(const LibraryFile14& f) {
    if (!f.c.need.NeedHrsout) return {};
    if (f.c.set.WatchdogEnabled) return "\tclrwdt\n\tbtfss {TXSTA},1\n\tgoto $ - 2";
    return "\tbtfss {TXSTA},1\n\tgoto $ - 1";
}

namespace {

// A Sleep stops the baud-rate clock: the last bytes must have left before it. TXSTA is in bank 1;
// i@nt returns in bank 0.
void WriteTransmitterIdle(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    const std::string wait = TransmitterIdleWait(f);
    if (wait.empty()) return WriteCode(f, "hs@idl return");
    WriteCode(f, "hs@idl bsf {STATUS},5");
    WriteCode(f, wait);
    WriteCode(f, "\tgoto i@nt");
}

// PP4 := the number of one bits in W; W is kept.
void WriteParityCount(LibraryFile14& f) {
    WriteCode(f, R"(hs@par movwf {PP0}
	movlw 8
	movwf {PP0H}
	movfw {PP0}
	clrf {PP4}
	rrf {PP0},f
	skpnc
	incf {PP4},f
	decfsz {PP0H},f
	goto $ - 4
	return)");
}

// One output device reached through one bit of BPFH.
struct DeviceBit {
    libtext::RequestFlag requested;
    int bit;
    std::string_view routine;
};

constexpr DeviceBit kDeviceBits[] = {
    {&LibraryRequests::NeedPrint, 7, "print"},  {&LibraryRequests::NeedRsout, 6, "rsout@"},
    {&LibraryRequests::NeedSerout, 5, "serout"}, {&LibraryRequests::NeedSroF, 4, "sro@f"},
    {&LibraryRequests::NeedSroT, 3, "sro@t"},   {&LibraryRequests::NeedHrsout, 2, "hrsout"},
};

// The codes of bits 1 and 0 together: 3 the software I2C bus, 2 a RAM array, 1 the MSSP bus. Ends in
// a jump or a return.
// The store of one character into the RAM array and the step to the next element. When STR$ writes
// into an array from address 256 up, its flag byte (CH@IRP, bit 7) asks for IRP around the store:
// the routines that make the text clear IRP between the characters.
std::string ArrayStore(LibraryFile14& f) {
    const std::string store = "\tmovwf {INDF}\n\tincf {FSR},f\n\treturn";
    if (!IsDeclared(f.c, "CH@IRP")) return store;
    return "\tbtfsc CH@IRP,7\n\tbsf {STATUS},7\n\tmovwf {INDF}\n\tbcf {STATUS},7\n\tincf {FSR},f\n\treturn";
}

void WriteLowCodes(LibraryFile14& f) {
    const LibraryRequests& n = f.c.need;
    const bool timeOut = n.NeedSroT;
    const std::string store = ArrayStore(f);
    if (n.NeedChSndToArray && !n.NeedBusout && !n.NeedHbusout) {
        if (timeOut) WriteCode(f, "\tsetc");
        WriteCode(f, "\tbtfss {BPFH},1\n\treturn\n" + store);
        return;
    }
    if (n.NeedBusout) WriteCode(f, "\tbtfss {BPFH},1\n\tgoto  $ + 3\n\tbtfsc {BPFH},0\n\tgoto  busout");
    if (n.NeedChSndToArray) {
        // Both jumps land after the store: past the last BPFH test, the carry and the store's lines.
        const auto storeLines = static_cast<int>(std::count(store.begin(), store.end(), '\n')) + 1;
        const int past = (timeOut ? 1 : 0) + storeLines;
        WriteCode(f, "\tbtfss {BPFH},1\n\tgoto $ + " + std::to_string(past + 3) + "\n\tbtfsc {BPFH},0\n\tgoto $ + " + std::to_string(past + 1));
        if (timeOut) WriteCode(f, "\tsetc");
        WriteCode(f, store);
    }
    if (n.NeedHbusout) WriteCode(f, "\tgoto  hbusout");
    // A code that matches no test must not run into the block that follows.
    else WriteCode(f, "\treturn");
}

void WriteCharacterSend(LibraryFile14& f) {
    WriteCode(f, "ch@snd");
    for (const DeviceBit& device : kDeviceBits) {
        if (!(f.c.need.*device.requested)) continue;
        WriteCode(f, "\tbtfsc {BPFH}," + std::to_string(device.bit) + "\n\tgoto " + std::string(device.routine));
    }
    WriteLowCodes(f);
}

constexpr RoutineBlock kSerialOutputBlocks[] = {
    {"rsout", &LibraryRequests::NeedRsout, WriteSoftwareSend},
    {"sr@dly", &LibraryRequests::NeedSrDly, WriteBitDelay},
    {"hrsout", &LibraryRequests::NeedHrsout, WriteHardwareSend},
    {"hs@par", &LibraryRequests::NeedHsPar, WriteParityCount},
    {"ch@snd", &LibraryRequests::NeedChSnd, WriteCharacterSend},
    {"hs@idl", &LibraryRequests::NeedSendIdle, WriteTransmitterIdle},
};

} // namespace

std::span<const RoutineBlock> SerialOutputBlocks() { return kSerialOutputBlocks; }

} // namespace lib14
