#include "DeclarationRun.h"

#include "LineFixture.h"
#include "TestSupport.h"
#include "driver/Device_files.h"
#include "driver/Dispatcher.h"
#include "driver/Driver.h"
#include "driver/Line_loop.h"
#include "emit/Scanner.h"
#include "symbols/Device_declarations.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_arranger.h"
#include "symbols/Variable_declarations.h"

namespace kxtest {

namespace {

void Dispatch(Compiler& c) {
    const std::string word = c.cur.StatementWord;
    const uint32_t pass = c.PassNumber;
    if (word == "DEVICE") return CompileDevice(c);
    if (word == "ON_INTERRUPT" || word == "ON_HARDWARE_INTERRUPT" || word == "ON_HARD_INTERRUPT") return CompileOnInterrupt(c);
    if (word == "ON_LOW_INTERRUPT") return CompileOnLowInterrupt(c);
    if (pass == 1) return;
    if (word == "ON_SOFTWARE_INTERRUPT" || word == "ON_SOFT_INTERRUPT") return CompileOnSoftwareInterrupt(c);
    if (word == "ON") {
        ReadWord(c);
        if (c.cur.TokenBuffer == "DEBUG") return CompileOnDebug(c);
        return CompileOnSoftwareInterrupt(c);
    }
    if (word == "DIM") {
        if (pass != 4) CompileDim(c);
        return;
    }
    if (word == "SYMBOL") return CompileSymbol(c);
    if (word == "CONFIG") return CompileConfig(c);
    if (word == "CONTEXT") return CompileContext(c);
    if (word == "ORG") return CompileOrg(c);
    if (word == "SET_OSCCAL") return CompileSetOscCal(c);
    const std::string next = PeekDottedWord(c);
    if (next == "VAR" || next == "CON") return CompileVarConDeclaration(c, word, next);
    c.cur.LinePos = c.cur.LineLength;
}

void CompileStatements(Compiler& c) {
    auto& cur = c.cur;
    c.msg.ErrorOnLine = false;
    do {
        ScanStatementHead(c);
        if (cur.StatementWord.empty()) return;
        PeekDottedWord(c);
        Dispatch(c);
        if (cur.LinePos < cur.LineLength && AtStatementSeparator(c) == ':') ++cur.LinePos;
    } while (cur.LinePos + 1 < cur.LineLength);
}

void CompilePass(Compiler& c) {
    auto& cur = c.cur;
    for (cur.CurrentLineIndex = 0; cur.CurrentLineIndex < c.source.workfile.size(); ++cur.CurrentLineIndex) {
        if (!ReadSourceLine(c)) continue;
        cur.LineMarkerPending = true;
        cur.LinePos = 0;
        CompileStatements(c);
    }
}

void StartPass(Compiler& c, uint32_t pass) {
    c.PassNumber = pass;
    ResetPassState(c);
}

} // namespace

void RunDeclarations(Compiler& c, const DeclarationProgram& program) {
    DerivePaths(c, "PROG.BAS", BuildDir());
    for (size_t n = 0; n < program.lines.size(); ++n) c.source.workfile.push_back(MainFileLine(static_cast<uint32_t>(n), program.lines[n]));
    c.labels.names = program.labels;

    StartPass(c, 1);
    c.device.DeviceName = DefaultDeviceName(c.device.CoreBits);
    LoadDeviceInfo(c);
    c.device.PortLayout = 1;
    c.symbols.rows.clear();
    RegisterHardwareRegisters(c);
    CompilePass(c);

    StartPass(c, 2);
    c.XtalMHz = 4;
    if (!LoadDeviceInfo(c)) return;
    c.symbols.rows.clear();
    RegisterHardwareRegisters(c);
    RegisterSystemVariablesPass2(c);
    ArrangeVariables(c);
    CompilePass(c);

    c.symbols.TooManyVariables = false;
    StartPass(c, 3);
    c.symbols.rows.clear();
    RegisterHardwareRegisters(c);
    RegisterSystemVariablesPass3(c);
    ArrangeVariables(c);
    CompilePass(c);

    StartPass(c, 4);
    ArrangeVariables(c);
    WriteVariableEquates(c);
    CompilePass(c);
}

const SymbolRow* FindRow(const Compiler& c, const std::string& name) {
    for (const SymbolRow& row : c.symbols.rows)
        if (row.Name == name) return &row;
    return nullptr;
}

} // namespace kxtest
