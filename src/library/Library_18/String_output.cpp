// Byte arrays and repeated characters as text: sb@strout reads an array through FSR0, rep sends one
// character a number of times. Every character leaves through ch@snd to the device whose code the
// statement wrote into BPFH; a zero element ends an array and is not sent. Under the time-out
// protocol (SEROUT with a flow pin and a time-out) a send that timed out ends the run with the carry
// clear, and a run that ends normally leaves it set.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

bool TimeOutGuards(const LibraryFile18& f) { return f.c.need.NeedSroT; }

void WriteSetCarry(LibraryFile18& f) {
    if (TimeOutGuards(f)) WriteCode(f, "\tsetc");
}

void WriteSendGuard(LibraryFile18& f) {
    if (TimeOutGuards(f)) WriteCode(f, "\tskpc\n\tgoto i@nt");
}

// The address steps over a 256-byte boundary with the carry into PP2H. GEN4 counts down after each
// character, so 0 stands for 256: every length of a BYTE array can be sent (the compiler refuses a
// length of 0).
void WriteSingleBank(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedChSnd);
    WriteCode(f, "sb@strout movwf {PP2}\nsb@stroutlp");
    WriteSetCarry(f);
    WriteCode(f, R"(	movff {PP2},{FSR0L}
	movff {PP2H},{FSR0H}
	movfw {INDF0}
	skpnz
	goto i@nt
	call ch@snd)");
    WriteSendGuard(f);
    WriteCode(f, R"(	incf {PP2},f
	clrw
	addwfc {PP2H},f
	decfsz {GEN4},f
	bra sb@stroutlp)");
    // The address step's addwfc left the carry clear: the run that ends on its count was sent.
    WriteSetCarry(f);
    WriteCode(f, "\tgoto i@nt");
}

void WriteRepeat(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedChSnd);
    WriteCode(f, "rep movwf {GEN4}\nrep@lp movfw {GEN4H}");
    WriteSetCarry(f);
    WriteCode(f, "\tbnz rp@sk1\n\tgoto i@nt\nrp@sk1 movfw {GEN4}\n\tcall ch@snd");
    WriteSendGuard(f);
    WriteCode(f, "\tdecf {GEN4H},f\n\tbra rep@lp");
}

constexpr RoutineBlock kStringOutputBlocks[] = {
    {"sb@strout", &LibraryRequests::NeedSingleBankStrOut, WriteSingleBank},
    {"rep", &LibraryRequests::NeedRep, WriteRepeat},
};

} // namespace

std::span<const RoutineBlock> StringOutputBlocks() { return kStringOutputBlocks; }

} // namespace lib18
