#include "commands/Str_val.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "Compiler.h"
#include "commands/Output_items.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

// STATUS bit IRP: the 14-bit core's indirect addressing reaches RAM from 256 up with it set.
constexpr uint8_t kIrp = 7;

// The text output device that stores each character through the pointer and moves it on.
constexpr OutputDevice kArrayDevice{"2", "ch@snd", CharacterOutput::Hrsout, false, false};

// One conversion: the elements its longest text needs with the terminating 0.
struct Conversion {
    std::string_view modifier;
    uint32_t elements;
};

constexpr Conversion kConversions[] = {
    {"DEC", 11}, {"SDEC", 12}, {"IDEC", 12}, {"ISDEC", 13}, {"HEX", 9},  {"SHEX", 10},
    {"IHEX", 10}, {"ISHEX", 11}, {"BIN", 34}, {"SBIN", 34}, {"IBIN", 34}, {"ISBIN", 34},
};

const Conversion* ConversionNamed(std::string_view letters) {
    for (const Conversion& conversion : kConversions)
        if (letters == conversion.modifier) return &conversion;
    return nullptr;
}

// Points VAL's reader at the array: the address in W for the routine to put into FSR (with IRP set
// for the upper banks), or FSR0. Returns true when IRP was set and must be cleared after use.
bool PointAtArray(Compiler& c, std::string_view array) {
    const uint32_t address = GetVariableAddress(c, array);
    if (c.device.core == Core::Bits18) {
        EmitLfsr(c, "0", std::to_string(address));
        return false;
    }
    const bool upper = address >= 256;
    if (upper) EmitBsfNoBank(c, "STATUS", kIrp);
    EmitMovlw(c, std::to_string(address & 255));
    return upper;
}

// STR$ into an array from address 256 up: the number routines return through the common exit, which
// clears IRP between the digits, so ch@snd's RAM-array path sets IRP again for each character it
// stores when bit 7 of this byte is set (and clears it after). Only STR$ sets the bit, around its
// conversion; the start-up code clears the byte.
constexpr std::string_view kUpperArrayFlag = "CH@IRP";

// Points FSR (FSR0) at an element of the array STR$ writes. IRP stays clear while the value is
// loaded and converted, so the code and the routines in between reach the lower banks as usual.
void PointAtTextElement(Compiler& c, uint32_t address) {
    if (c.device.core == Core::Bits18) return EmitLfsr(c, "0", std::to_string(address));
    LoadByteConstant(c, std::to_string(address & 255), "FSR");
}

// True when the array lies from address 256 up on the 14-bit core, where the flag of ch@snd's
// stores is set.
bool MarkUpperTextArray(Compiler& c, uint32_t address) {
    if (c.device.core == Core::Bits18 || address < 256) return false;
    UseSystemVariable(c, kUpperArrayFlag);
    EmitBsf(c, kUpperArrayFlag, kIrp);
    return true;
}

// The base of the conversion's digits, from the modifier's last three letters.
uint32_t ConversionBase(const Conversion& conversion) {
    const std::string_view kind = conversion.modifier.substr(conversion.modifier.size() - 3);
    return kind == "HEX" ? 16 : kind == "BIN" ? 2 : 10;
}

// The largest value the operand can hold, when it is a BIT, BYTE, WORD or DWORD variable or a
// constant; nothing for anything else (a FLOAT, an expression), whose text may be the longest.
std::optional<uint64_t> LargestValue(Compiler& c, std::string_view word) {
    const Operand value = ResolveOperand(c, 0, word);
    const bool literal = word.front() == '$' || word.front() == '%' || (word.front() >= '0' && word.front() <= '9');
    if (!value.Found() && !literal) return std::nullopt;
    switch (value.type) {
    case TypeBit: return 1;
    case TypeByte: return 0xFF;
    case TypeWord: return 0xFFFF;
    case TypeDword: return 0xFFFFFFFF;
    case TypeConstant: return ParseNumericLiteral(c, value.asmName);
    default: return std::nullopt;
    }
}

// The digits of the value that stands alone between the digit count and ")", in the base: the text
// of a BYTE or WORD is shorter than the conversion's longest.
std::optional<uint32_t> ValueDigits(Compiler& c, uint32_t position, uint32_t base) {
    const uint32_t kept = c.cur.LinePos;
    c.cur.LinePos = position;
    PeekNonBlank(c);
    const std::string word = ReadDottedWord(c);
    const bool alone = !word.empty() && PeekNonBlank(c) == ')';
    c.cur.LinePos = kept;
    if (!alone) return std::nullopt;
    auto largest = LargestValue(c, word);
    if (!largest) return std::nullopt;
    uint32_t digits = 1;
    for (; *largest >= base; *largest /= base) ++digits;
    return digits;
}

// The elements the longest text needs: a digit count written after the modifier prints that many
// digits after its sign and prefix; otherwise a single variable or constant prints at most the
// digits its width allows. With SIGNED_DWORD_TERMS the DEC text of a DWORD (ten digits, or a value
// whose width is not known here) carries a sign as SDEC's does.
uint32_t ElementsNeeded(Compiler& c, const Conversion& conversion) {
    PeekNonBlank(c);
    uint32_t position = c.cur.LinePos + static_cast<uint32_t>(conversion.modifier.size());
    uint32_t count = 0;
    for (char ch = c.cur.At(position); ch >= '0' && ch <= '9' && count < 100; ch = c.cur.At(++position)) count = count * 10 + static_cast<uint32_t>(ch - '0');
    const uint32_t base = ConversionBase(conversion);
    const auto digits = ValueDigits(c, position, base);
    const bool signedForm = conversion.modifier.find('S') != std::string_view::npos;
    const bool dwordSign = !signedForm && base == 10 && c.set.SignedDwordTerms && (!digits || *digits >= 10);
    const uint32_t signAndPrefix = (conversion.modifier.starts_with('I') ? 1 : 0) + (signedForm || dwordSign ? 1 : 0);
    const uint32_t longest = conversion.elements + (dwordSign ? 1 : 0);
    if (count == 0) {
        if (!digits) return longest;
        count = *digits;
    }
    return std::min(longest, count + signAndPrefix + 1);
}

// The longest text of the conversion must fit: a smaller array would be written past its end.
// The text with its zero from element `first` on.
bool TextFits(Compiler& c, uint32_t length, uint32_t first, const Conversion& conversion) {
    const uint32_t needed = first + ElementsNeeded(c, conversion);
    if (length >= needed) return true;
    ReportError(c, 33, std::to_string(needed));
    return false;
}

// VAL's readers by the conversion word.
struct ValReader {
    std::string_view word;
    std::string_view routine;
    bool LibraryRequests::*request;
};

constexpr ValReader kValReaders[] = {
    {"DEC", "valdec@32", &LibraryRequests::NeedValdec32},
    {"HEX", "valhex@32", &LibraryRequests::NeedValhex32},
    {"BIN", "valbin@32", &LibraryRequests::NeedValbin32},
};

void StoreValue(Compiler& c, const ValueDestination& d) {
    switch (d.kind) {
    case TypeByte: return StoreWToByte(c, d.name);
    case TypeWord:
    case TypeWordArray: return StoreWordFromWAndHigh(c, "PP2", d.name);
    case TypeDword: return StoreDwordFromWAndHigh(c, "PP2", d.name);
    case TypeBit: return StoreWToBit(c, d.name, d.bit);
    case TypeFloat:
        ReportWarning(c, 1, "Value converted in " + ShownName(d.name) + " will be rounded to the nearest whole number");
        return MoveDwordToFloat(c, "PP2", d.name);
    default: return;
    }
}

// Everything between "(" and ")"; false after an error.
bool CompileValBody(Compiler& c, const ValueDestination& dest) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
    if (!resolved) return false;
    if (resolved->type != TypeByteArray) return ReportError(c, 1, "Must be a BYTE array for VAL command"), false;
    const std::string array = resolved->asmName;
    if (c.device.core == Core::Bits14 && !NeedArrayInOneBank(c, array))
        return ReportError(c, 1, "BYTE Array must fit into a single RAM bank for VAL. Relocation of the array is required"), false;
    const bool upper = PointAtArray(c, array);
    if (!ExpectComma(c)) return false;
    const std::string conversion = ReadDottedWord(c);
    if (conversion.empty()) return ReportError(c, 1, "DEC, HEX, or BIN text expected in VAL"), false;
    const ValReader* reader = nullptr;
    for (const ValReader& row : kValReaders)
        if (row.word == conversion) reader = &row;
    if (!reader) return ReportError(c, 1, "Unknown Conversion type in VAL"), false;
    if (reader->word == "DEC")
        for (const std::string_view name : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP1"}) UseSystemVariable(c, name);
    for (const std::string_view name : {"PP1", "PP1H", "PP2HH", "PP2HHH"}) UseSystemVariable(c, name);
    RequestRoutine(c, reader->request);
    EmitCall(c, reader->routine);
    if (upper) EmitBcfNoBank(c, "STATUS", kIrp);
    StoreValue(c, dest);
    return true;
}

} // namespace

bool CompileStrDollar(Compiler& c, std::string_view arrayName, uint32_t length, uint32_t first) {
    if (c.device.core == Core::Bits12) return ReportError(c, 11, "STR$"), false;
    EmitSourceLineMarker(c);
    // The number routines divide in PP0 and PP1 and keep their flags in BPF.
    for (const std::string_view name : {"BPF", "BPFH", "PP0", "PP0H", "PP1", "PP1H"}) UseSystemVariable(c, name);
    LoadByteConstant(c, "2", "BPFH");
    RequestRoutine(c, &LibraryRequests::NeedChSndToArray);
    RequestRoutine(c, &LibraryRequests::NeedChSnd);
    if (c.device.core == Core::Bits14 && !NeedArrayInOneBank(c, arrayName))
        return ReportError(c, 1, "Assignment BYTE Array must fit into a single RAM bank for STR$. Relocation of the array is required"), false;
    if (PeekNonBlank(c) != '(') return ReportErrorCode(c, 18), false;
    ++c.cur.LinePos;
    const std::string letters = PeekLetters(c);
    const Conversion* conversion = ConversionNamed(letters);
    if (!conversion) return ReportError(c, 1, "Unknown Conversion type in STR$"), false;
    if (!TextFits(c, length, first, *conversion)) return false;
    const uint32_t address = GetVariableAddress(c, arrayName) + first;
    const bool upper = MarkUpperTextArray(c, address);
    // The pointer is loaded right before each routine that stores, after the value's code: reading
    // an element by a variable index goes through FSR as well.
    const PointTarget pointTarget = [&c, address](uint32_t stored) { PointAtTextElement(c, address + stored); };
    bool codeLoaded = true;
    if (!CompileModifierItem(c, kArrayDevice, codeLoaded, pointTarget)) return false;
    if (upper) EmitBsfNoBank(c, "STATUS", kIrp);
    EmitClrf(c, c.device.core == Core::Bits18 ? "INDF0" : "INDF");
    if (upper) {
        EmitBcfNoBank(c, "STATUS", kIrp);
        EmitBcf(c, kUpperArrayFlag, kIrp);
    }
    if (PeekNonBlank(c) != ')') return ReportErrorCode(c, 19), false;
    ++c.cur.LinePos;
    return true;
}

void CompileVal(Compiler& c, const ValueDestination& dest) {
    if (c.device.core == Core::Bits12) return ReportError(c, 11, "VAL");
    EmitSourceLineMarker(c);
    for (const std::string_view name : {"GPR", "GEN4H", "RPFH", "PP2", "PP2H", "PP2HH", "PP2HHH"}) UseSystemVariable(c, name);
    if (PeekNonBlank(c) != '(') return ReportErrorCode(c, 18);
    ++c.cur.LinePos;
    if (!CompileValBody(c, dest)) return;
    if (PeekNonBlank(c) != ')') return ReportErrorCode(c, 19);
    ++c.cur.LinePos;
}

void GenValValue(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit) { CompileVal(c, {kind, std::string(dest), bit}); }
