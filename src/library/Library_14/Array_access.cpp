// Indexed access to arrays that cross a RAM bank boundary. Such an array is given by its linear
// address: the general-purpose RAM of banks 0 to 3 numbered one after the other without the
// special-function gaps between them. find@address turns a linear element address into FSR and IRP,
// adding back each gap the address has passed; put@array, get@array and their WORD twins address an
// element through it. A linear address may need nine bits (an array that starts high in bank 2), so
// the caller passes the base's high byte in PP3H beside its low byte.
#include <string>

#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

// PP6H:PP6 := the carry and W (base low byte + index) + PP3H (the base's high byte).
constexpr std::string_view kFindAddressHead = R"(find@address
	bcf {STATUS},IRP
	movwf {PP6}
	clrf {PP6H}
	rlf {PP6H},f
	movfw {PP3H}
	addwf {PP6H},f)";

// Skips to `jump` when PP6H:PP6 is below {end}.
constexpr std::string_view kCompareStep = R"(	movlw {endhigh}
	subwf {PP6H},w
	movlw {endlow}
	skpnz
	subwf {PP6},w
	skpc
	goto {jump})";

constexpr std::string_view kCarryIntoHigh = R"(	skpnc
	incf {PP6H},f)";

constexpr std::string_view kSecondGap = R"(	bsf {STATUS},IRP
	movlw {gap}
	addwf {PP6},f)";

constexpr std::string_view kGapAdd = R"(	movlw {gap}
	addwf {PP6},f)";

constexpr std::string_view kFindAddressTail = R"(fa@ext movfw {PP6}
	movwf {FSR}
	return)";

void WriteCompareStep(LibraryFile14& f, uint32_t end, std::string_view jump) {
    WriteCode(f, kCompareStep, {{"endhigh", std::to_string(end >> 8)}, {"endlow", std::to_string(end & 255)}, {"jump", std::string(jump)}});
}

void WriteFindAddress(LibraryFile14& f) {
    const Device& d = f.c.device;
    Request(f, &LibraryRequests::NeedFin);
    const auto end = [&](size_t n) { return d.BankRamRanges[n].end + 1; };
    const auto gap = [&](size_t n) { return std::to_string(d.BankRamRanges[n].start - d.BankRamRanges[n - 1].end - 1); };
    WriteCode(f, kFindAddressHead);
    switch (d.RamBankCount) {
    case 2:
        WriteCompareStep(f, end(0), "fa@ext");
        WriteCode(f, kGapAdd, {{"gap", gap(1)}});
        break;
    case 3:
    case 4: {
        WriteCompareStep(f, end(0), "$ + 5");
        WriteCode(f, kGapAdd, {{"gap", gap(1)}});
        WriteCode(f, kCarryIntoHigh);
        const bool four = d.RamBankCount == 4;
        WriteCompareStep(f, end(1), four ? "$ + 6" : "fa@ext");
        WriteCode(f, kSecondGap, {{"gap", gap(2)}});
        if (four) {
            WriteCode(f, kCarryIntoHigh);
            WriteCompareStep(f, end(2), "fa@ext");
            WriteCode(f, kGapAdd, {{"gap", gap(3)}});
        }
        break;
    }
    default: break;
    }
    WriteCode(f, kFindAddressTail);
}

constexpr RoutineBlock kFindAddressBlocks[] = {
    {"find@address", &LibraryRequests::NeedFindAddress, WriteFindAddress},
};

// The array blocks may stand beyond page 0: a call or jump back into page 0 clears PCLATH first
// once the library has passed word 2047.
void WritePageZeroTransfer(LibraryFile14& f, std::string_view instruction) {
    if (f.LibraryWordCount > 2047) WriteCode(f, "\tclrf {PCLATH}");
    WriteCode(f, instruction);
}

void WritePutArray(LibraryFile14& f) {
    WriteCode(f, "put@array\n\tmovwf {PP3}\nput@arrayw\n\tmovfw {GEN4}\n\taddwf {GEN4H},w");
    WritePageZeroTransfer(f, "\tcall find@address");
    WriteCode(f, "\tmovfw {PP3}\n\tmovwf {INDF}");
    WritePageZeroTransfer(f, "\tgoto i@nt");
}

// The string senders' element reader, which runs on into get@array: the array's linear base from
// PP2H:PP2 (which the senders keep through the characters) and the element GEN4H.
void WriteStringElement(LibraryFile14& f) {
    if (f.c.need.NeedMultipleBankStrOut || f.c.need.NeedSombSt)
        WriteCode(f, "st@arr movfw {PP2}\n\tmovwf {GEN3H}\n\tmovfw {PP2H}\n\tmovwf {PP3H}\n\tmovfw {GEN4H}");
}

void WriteGetArray(LibraryFile14& f) {
    WriteStringElement(f);
    WriteCode(f, "get@array\n\tmovwf {PP3}\nget@arrayW\n\tmovfw {PP3}\n\taddwf {GEN3H},w");
    WritePageZeroTransfer(f, "\tcall find@address");
    WriteCode(f, "\tmovfw {INDF}");
    WritePageZeroTransfer(f, "\tgoto i@nt");
}

void WritePutWarray(LibraryFile14& f) {
    WriteCode(f, "put@warray\n\tmovwf {PP3}\nput@warrayw\n\tclrc\n\trlf {GEN4H},f\n\tmovfw {GEN4}\n\taddwf {GEN4H},w");
    WritePageZeroTransfer(f, "\tcall find@address");
    WriteCode(f, "\tmovfw {PP3}\n\tmovwf {INDF}\n\tmovfw {GEN4}\n\tincf {GEN4H},f\n\taddwf {GEN4H},w");
    WritePageZeroTransfer(f, "\tcall find@address");
    WriteCode(f, "\tmovfw {PP0}\n\tmovwf {INDF}");
    WritePageZeroTransfer(f, "\tgoto i@nt");
}

void WriteGetWarray(LibraryFile14& f) {
    WriteCode(f, "get@warray\n\tmovwf {PP3}\nget@warrayw\n\tclrc\n\trlf {PP3},f\n\tmovfw {PP3}\n\taddwf {GEN3H},w");
    WritePageZeroTransfer(f, "\tcall find@address");
    WriteCode(f, "\tmovfw {INDF}\n\tmovwf {PP0}\n\tincf {PP3},w\n\taddwf {GEN3H},w");
    WritePageZeroTransfer(f, "\tcall find@address");
    WriteCode(f, "\tmovfw {INDF}\n\tmovwf {PP0H}\n\tmovfw {PP0}");
    WritePageZeroTransfer(f, "\tgoto i@nt");
}

constexpr RoutineBlock kArrayAccessBlocks[] = {
    {"put@array", &LibraryRequests::NeedPutArray, WritePutArray},
    {"get@array", &LibraryRequests::NeedGetArray, WriteGetArray},
    {"put@warray", &LibraryRequests::NeedPutWarray, WritePutWarray},
    {"get@warray", &LibraryRequests::NeedGetWarray, WriteGetWarray},
};

} // namespace

std::span<const RoutineBlock> FindAddressBlocks() { return kFindAddressBlocks; }

void WriteArrayAccessBlocks(LibraryFile14& f) {
    // These blocks call only routines that stand earlier, requested before the first block.
    for (const RoutineBlock& block : kArrayAccessBlocks)
        if (f.c.need.*block.gate) block.write(f);
}

} // namespace lib14
