/*
 * Feeds an in-memory program to a compiler object pass by pass, then answers questions about the
 * symbol rows left behind. RunDeclarations comes first; FindRow and FreeRamAddresses only read its
 * result. DeclaredVar works from the other side: it produces the DIM line to compile and the row
 * names to look up afterwards.
 */
#include "DeclarationRun.h"

#include "LineFixture.h"
#include "TestSupport.h"
#include "driver/Device_files.h"
#include "driver/Driver.h"
#include "frontend/Line_loop.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_arranger.h"

namespace kxtest {

namespace {

// The workfile must be filled before this is called, because the last line index is taken from its
// size.
void StartPass(Compiler& c, uint32_t pass) {
    c.PassNumber = static_cast<PassKind>(pass);
    ResetPassState(c);
    c.cur.LastLineIndex = static_cast<uint32_t>(c.source.workfile.size());
}

} // namespace

void RunDeclarations(Compiler& c, const DeclarationProgram& program) {
    DerivePaths(c, "PROG.BAS", BuildDir());
    for (size_t n = 0; n < program.lines.size(); ++n) c.source.workfile.push_back(MainFileLine(static_cast<uint32_t>(n), program.lines[n]));
    c.labels.names = program.labels;

    StartPass(c, 1);
    // Pass 1 starts from the default part so that device data exists before any line is compiled.
    // Pass 2 loads the data again for whatever name stands by then.
    c.device.DeviceName = DefaultDeviceName(c.device.CoreBits());
    LoadDeviceInfo(c);
    c.device.PortLayout = 1;
    c.symbols.rows.clear();
    RegisterHardwareRegisters(c);
    CompileLines(c, "");

    StartPass(c, 2);
    c.XtalMHz = 4;
    // When the device cannot be loaded the run ends here, with pass 1's rows still in the table
    // and no equates written.
    if (!LoadDeviceInfo(c)) return;
    c.symbols.rows.clear();
    RegisterHardwareRegisters(c);
    RegisterSystemVariablesPass2(c);
    ArrangeVariables(c);
    CompileLines(c, "");

    // Clears the flag so that pass 3's arrangement is judged without what pass 2 left in it.
    c.symbols.TooManyVariables = false;
    StartPass(c, 3);
    c.symbols.rows.clear();
    RegisterHardwareRegisters(c);
    RegisterSystemVariablesPass3(c);
    ArrangeVariables(c);
    CompileLines(c, "");

    // Unlike passes 2 and 3, this pass keeps the existing rows, so the equates are written from
    // the table that pass 3 built.
    StartPass(c, 4);
    ArrangeVariables(c);
    WriteVariableEquates(c);
    CompileLines(c, "");
}

const SymbolRow* FindRow(const Compiler& c, const std::string& name) {
    for (const SymbolRow& row : c.symbols.rows)
        if (row.Name == name) return &row;
    return nullptr;
}

std::vector<uint32_t> FreeRamAddresses(const Compiler& c, const std::function<bool(const SymbolRow&)>& alsoTaken) {
    std::vector<bool> taken(0x1000, false);
    for (const SymbolRow& row : c.symbols.rows) {
        // An empty alsoTaken is skipped, since calling it would throw. The predicate can only add
        // taken rows: the switch below never resets the flag.
        bool takes = alsoTaken && alsoTaken(row);
        switch (row.Kind) {
        case KindWorkRegister:
        case KindSystemVariable:
        case KindContextSave:
        case KindUsbBuffer:
        case KindFixedAddress:
        case KindFixedByteArrayElement:
        case KindFixedWordArrayElement: takes = true; break;
        default: break;
        }
        // A row blocks just the one address in its Value, so a wider variable needs a row for each
        // byte. Values of 0x1000 and above are ignored.
        if (takes && row.Value < taken.size()) taken[row.Value] = true;
    }
    std::vector<uint32_t> free;
    for (uint32_t a = 0; a < taken.size(); ++a)
        if (!taken[a] && RamBankOfAddress(c, a) != kNoRamBank) free.push_back(a);
    return free;
}

std::string DeclaredVar::Declaration() const {
    switch (shape) {
    case VarShape::Byte: return "DIM " + name + " AS BYTE";
    case VarShape::Word: return "DIM " + name + " AS WORD";
    case VarShape::Dword: return "DIM " + name + " AS DWORD";
    case VarShape::ByteArray: return "DIM " + name + "[" + std::to_string(count) + "] AS BYTE";
    case VarShape::WordArray: return "DIM " + name + "[" + std::to_string(count) + "] AS WORD";
    }
    return "";
}

// A WordArray W with count 2 gives W#0, W#0H, W#1, W#1H. ByteCount is the length of this list, so
// names and size cannot disagree.
std::vector<std::string> DeclaredVar::ByteNames() const {
    switch (shape) {
    case VarShape::Byte: return {name};
    case VarShape::Word: return {name, name + "H"};
    case VarShape::Dword: return {name, name + "H", name + "HH", name + "HHH"};
    case VarShape::ByteArray: {
        std::vector<std::string> bytes;
        for (int i = 0; i < count; ++i) bytes.push_back(name + "#" + std::to_string(i));
        return bytes;
    }
    case VarShape::WordArray: {
        std::vector<std::string> bytes;
        for (int i = 0; i < count; ++i) {
            bytes.push_back(name + "#" + std::to_string(i));
            bytes.push_back(name + "#" + std::to_string(i) + "H");
        }
        return bytes;
    }
    }
    return {};
}

} // namespace kxtest
