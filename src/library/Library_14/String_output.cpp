// Byte arrays and repeated characters as text: sb@strout reads an array inside one bank through FSR,
// mb@strout and somb@st read an array across banks element by element through get@array, rep sends
// one character a number of times, c@strout sends a text from program memory (read by c@read). Every character leaves through ch@snd to the device whose code
// the statement wrote into BPFH; a zero element ends an array and is not sent. Under the time-out
// protocol (SEROUT with a flow pin and a time-out) a send that timed out ends the run with the carry
// clear, and a run that ends normally leaves it set.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

bool TimeOutGuards(const LibraryFile14& f) { return f.c.need.NeedSroT; }

void WriteSetCarry(LibraryFile14& f) {
    if (TimeOutGuards(f)) WriteCode(f, "\tsetc");
}

void WriteSendGuard(LibraryFile14& f, std::string_view leave) {
    if (TimeOutGuards(f)) WriteCode(f, "\tskpc\n\t" + std::string(leave));
}

// Above two banks the array's ninth address bit (PP2H bit 0) selects the indirect bank. GEN4 counts
// down after each character, so 0 stands for 256: every length of a BYTE array can be sent (the
// compiler refuses a length of 0).
void WriteSingleBank(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedChSnd);
    const bool irp = f.c.device.RamBankCount > 2;
    WriteCode(f, "sb@strout movwf {PP2}\nsb@stroutlp");
    WriteSetCarry(f);
    if (irp) WriteCode(f, "\tbtfsc {PP2H},0\n\tbsf\t{STATUS},IRP");
    WriteCode(f, "\tmovfw {PP2}\n\tmovwf {FSR}\n\tmovfw {INDF}");
    if (irp) WriteCode(f, "\tbcf\t{STATUS},IRP");
    WriteCode(f, "\tskpnz\n\tgoto i@nt\n\tcall ch@snd");
    WriteSendGuard(f, "return");
    WriteCode(f, "\tincf {PP2},f\n\tdecfsz {GEN4},f\n\tgoto sb@stroutlp\n\tgoto i@nt");
}

// st@arr reads element GEN4H of the array whose linear base is PP2H:PP2 (it hands the base to
// get@array afresh for each element: the character senders that ch@snd reaches, the LCD's print and
// SEROUT's bit counter, use get@array's own bytes). It stands with get@array after the blocks that
// page 0 must hold and may lie in the next code page: the call selects its page, and it comes back
// with PCLATH cleared (get@array leaves through page 0's i@nt with PCLATH cleared whenever it lies
// beyond word 2047).
std::string ArrayElementCall(const LibraryFile14& f) {
    if (f.c.device.CodePageCount < 2) return "\tcall st@arr";
    return "\tmovlw high st@arr\n\tmovwf {PCLATH}\n\tcall st@arr";
}

// get@array may leave through a page-select line that changes the zero flag, so the element itself
// is tested. No caller of this one tests the carry (SEROUT has its own). GEN4 as in sb@strout.
void WriteMultipleBank(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedChSnd);
    WriteCode(f, "mb@strout movwf {PP2}\n\tclrf {GEN4H}\nmb@stroutlp");
    WriteCode(f, ArrayElementCall(f));
    WriteCode(f, R"(	iorlw 0
	skpnz
	goto i@nt
	call ch@snd
	incf {GEN4H},f
	decfsz {GEN4},f
	goto mb@stroutlp
	goto i@nt)");
}

// As mb@strout for SEROUT, whose sender reads its pace from GEN3H: it is kept in PP4H around each
// element read, and the character waits in PP3H meanwhile. The carry is set after get@array, whose
// additions change it, so that a zero element does not end the run as a time-out.
void WriteSeroutMultipleBank(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedChSnd);
    WriteCode(f, "somb@st movwf {PP2}\n\tclrf {GEN4H}\nsomb@stlp movfw {GEN3H}\n\tmovwf {PP4H}");
    WriteCode(f, ArrayElementCall(f));
    WriteSetCarry(f);
    WriteCode(f, R"(	movwf {PP3H}
	movfw {PP4H}
	movwf {GEN3H}
	movf {PP3H},w
	skpnz
	goto i@nt
	call ch@snd)");
    WriteSendGuard(f, "return");
    WriteCode(f, "\tincf {GEN4H},f\n\tdecfsz {GEN4},f\n\tgoto somb@stlp\n\tgoto i@nt");
}

void WriteRepeat(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedChSnd);
    WriteCode(f, "rep movwf {GEN4}\nrep@lp movfw {GEN4H}");
    WriteSetCarry(f);
    WriteCode(f, "\tskpnz\n\tgoto i@nt\n\tmovfw {GEN4}\n\tcall ch@snd");
    WriteSendGuard(f, "goto i@nt");
    WriteCode(f, "\tdecf {GEN4H},f\n\tgoto rep@lp");
}

constexpr RoutineBlock kStringOutputBlocks[] = {
    {"sb@strout", &LibraryRequests::NeedSingleBankStrOut, WriteSingleBank},
    {"mb@strout", &LibraryRequests::NeedMultipleBankStrOut, WriteMultipleBank},
    {"somb@st", &LibraryRequests::NeedSombSt, WriteSeroutMultipleBank},
    {"rep", &LibraryRequests::NeedRep, WriteRepeat},
};

} // namespace

std::span<const RoutineBlock> StringOutputBlocks() { return kStringOutputBlocks; }

} // namespace lib14
