// The library file sections that every core family writes alike.
#include "library/Library_frame.h"

#include <cstdio>

#include "Compiler.h"
#include "files/File_names.h"
#include "symbols/Operands.h"

namespace libtext {

namespace {

// Pads with zeros to at least minDigits upper-case digits but never cuts a longer value: with
// minDigits 4, 32 gives "0020" and 0x12345 gives "12345". A 32-bit value needs at most 8 digits,
// so the buffer holds it for the widths of 2 and 4 used here.
std::string Hex(uint32_t value, int minDigits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", minDigits, value);
    return text;
}

// ",DT_BYTE,1" and the like for the scalar types; empty for the others.
std::string ScalarListingTail(uint8_t type) {
    switch (type) {
    case TypeByte: return ",DT_BYTE,1";
    case TypeWord: return ",DT_WORD,2";
    case TypeDword: return ",DT_DWORD,4";
    case TypeFloat: return ",DT_MCHP_FLOAT,4";
    default: return "";
    }
}

// Shared by the variable listing and the equates, so a kind added here appears in both; the
// listing further drops rows without a scalar type.
bool IsSystemKind(uint8_t kind) {
    return kind == KindWorkRegister || kind == KindSystemVariable || kind == KindUnlistedVariable || kind == KindContextSave ||
           kind == KindUsbBuffer;
}

// Turns what AddressText and InternalError gathered while the text was written into error lines.
// The undeclared names share one line, so they count as one error however many there are; each
// internal error counts separately.
void ReportInternalFaults(LibraryText& f) {
    if (!f.undeclaredNames.empty()) {
        std::string names;
        for (const std::string& name : f.undeclaredNames) names += (names.empty() ? "" : ", ") + name;
        ReportLibraryError(f.c, "Internal error: the library routines use " + names + ", which no statement declared");
    }
    for (const std::string& text : f.internalErrors) ReportLibraryError(f.c, "Internal error: " + text);
}

} // namespace

void WriteFileTable(LibraryText& f) {
    const Compiler& c = f.c;
    WriteLine(f, "\tLIST");
    WriteLine(f, ";{");
    WriteLine(f, ";FILE F1 = " + c.paths.SourceFilePath);
    // F1 comes from SourceFilePath, so entry 0 of the table is passed over and index 1 becomes F2.
    for (size_t i = 1; i < c.source.IncludeTable.size(); ++i)
        WriteLine(f, ";FILE F" + std::to_string(i + 1) + " = " + c.source.IncludeTable[i]);
    WriteLine(f, ";}");
}

void WriteVariableListing(LibraryText& f) {
    Compiler& c = f.c;
    WriteLine(f, ";[Variable Listing]");
    // The address is looked up by AsmName, while the listing lines show Name.
    const auto address = [&c](const SymbolRow& row) { return Hex(GetVariableAddress(c, row.AsmName), 4); };
    if (c.set.ShowSystemVariables) {
        for (const SymbolRow& row : c.symbols.rows) {
            const std::string tail = ScalarListingTail(row.Type);
            if (IsSystemKind(row.Kind) && !tail.empty()) WriteLine(f, ";" + row.Name + "," + address(row) + tail);
        }
    }
    for (const SymbolRow& row : c.symbols.rows) {
        if (!row.Listed) continue;
        // For arrays Bit holds the element count, and the listing wants the length in bytes as
        // hex: Bit 10 gives "0A" for a byte array and "14" for a word array. For a TypeBit row it
        // is the bit's position, written in decimal after the address.
        if (row.Type == TypeByteArray) WriteLine(f, ";" + row.Name + "," + address(row) + ",DT_BYTE," + Hex(row.Bit, 2));
        else if (row.Type == TypeWordArray) WriteLine(f, ";" + row.Name + "," + address(row) + ",DT_BYTE," + Hex(2u * row.Bit, 2));
        else if (row.Type == TypeBit) WriteLine(f, ";" + row.Name + "," + address(row) + "." + std::to_string(row.Bit) + ",DT_BIT");
        else if (!ScalarListingTail(row.Type).empty()) WriteLine(f, ";" + row.Name + "," + address(row) + ScalarListingTail(row.Type));
    }
    WriteLine(f, ";[End Listing]");
}

void WriteMacroRequests(LibraryText& f) {
    for (const MacroEntry& macro : f.c.macros.entries)
        if (macro.used) WriteLine(f, macro.name + "#REQ = 1");
}

void WriteSystemVariableEquates(LibraryText& f) {
    // Takes the row's Value directly, in decimal, without the address lookup that the listing
    // uses.
    for (const SymbolRow& row : f.c.symbols.rows)
        if (IsSystemKind(row.Kind) || row.Kind == KindUnlistedConstant) WriteLine(f, row.Name + " = " + std::to_string(row.Value));
}

void WriteEepromData(LibraryText& f) {
    const Compiler& c = f.c;
    // Without the request no Org is written either, so the assembler's location stays where the
    // preceding text left it.
    if (!c.need.NeedEdataTable) return;
    WriteLine(f, "\tOrg " + std::to_string(c.device.EepromDataAddress));
    for (const std::string& row : c.stmt.EdataTable) WriteLine(f, "\tDE " + row);
}

void ReportLibraryError(Compiler& c, std::string text) {
    c.msg.ErrorMemo.push_back(std::move(text));
    ++c.msg.ErrorCount;
}

bool SaveLibraryFile(LibraryText& f) {
    Compiler& c = f.c;
    if (std::string why; !WriteTextLines(c.paths.LibraryFilePath, f.lines, &why)) {
        if (c.ui.MessageBox) c.ui.MessageBox(UnwritableFileMessage(c.paths.LibraryFilePath, why));
        ReportLibraryError(c, "Unable to Create Library file " + c.paths.LibraryFilePath + ": " + why);
        c.drv.CouldNotRun = true; // the folder, not the program, is at fault
        return false;
    }
    // Reached only once the file is written, so a true result says that the file exists, not that
    // it is free of errors: ErrorCount may still rise here.
    ReportInternalFaults(f);
    return true;
}

} // namespace libtext
