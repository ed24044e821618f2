/*
 * Gives tests a compiler context that can handle single statements. PrepareCompiler fills in an
 * invented device, while PrepareDevice loads a real one; either comes first, because the other
 * helpers work on the context it leaves. SetStoredLines puts lines into the line store and reads
 * one through the normal reader, and SetLine and DeclareVariables are built on it. The error
 * helpers take apart the messages that compiling left in ErrorMemo.
 */
#include "LineFixture.h"

#include "TestSupport.h"
#include "driver/Device_files.h"
#include "frontend/Line_loop.h"
#include "frontend/Source_loader.h"
#include "symbols/Emit_listeners.h"

namespace kxtest {

void PrepareCompiler(Compiler& c, uint32_t pass, int coreBits) {
    ListenToEmittedCode(c);
    c.PassNumber = static_cast<PassKind>(pass);
    c.paths.SourceFilePath = "PROG.BAS";
    auto& d = c.device;
    d.core = static_cast<Core>(coreBits);
    d.DeviceLoaded = true;
    d.RamBankLimit = 3;
    d.RamBankCount = 4;
    // The sum of the four ranges below: 96 + 80 + 96 + 96 bytes.
    d.AvailableRam = 368;
    d.BankRamRanges[0] = {0x20, 0x7F};
    d.BankRamRanges[1] = {0xA0, 0xEF};
    d.BankRamRanges[2] = {0x110, 0x16F};
    d.BankRamRanges[3] = {0x190, 0x1EF};
    c.symbols.NextRamAddress = 0x20;
}

bool PrepareDevice(Compiler& c, const std::string& device, uint32_t pass) {
    ListenToEmittedCode(c);
    c.PassNumber = static_cast<PassKind>(pass);
    c.paths.SourceFilePath = "PROG.BAS";
    c.paths.IncFolder = BuildDir() + "INC/";
    c.device.DeviceName = device;
    if (!LoadDeviceInfo(c)) return false;
    c.device.DeviceLoaded = true;
    RegisterHardwareRegisters(c);
    // Reads the flag again after registration, so a change made there would reach the caller.
    return c.device.DeviceLoaded;
}

std::string StandaloneProgramHead(const Compiler& c, const std::string& config) {
    // After a call returns, the page bits may still select the destination's page, so f@call
    // selects the current page again. f@jump does not come back and needs no such step.
    static constexpr const char* kPageMacros = R"(f@call macro dest
	pagesel dest
	call dest
	pagesel $
	endm
f@jump macro dest
	pagesel dest
	goto dest
	endm
set@page macro dest
	pagesel dest
	endm
)";
    const auto& d = c.device;
    // With r=dec, plain numbers are decimal, which the equates below rely on since std::to_string
    // writes them that way.
    std::string text = "\tLIST p=" + d.DeviceName + ", r=dec\n\t#include \"" + c.paths.IncFolder + "P" + d.DeviceName + ".tvm\"\n";
    if (!config.empty()) text += (d.core == Core::Bits18 ? "\tCONFIG " : "\t__CONFIG ") + config + "\n";
    if (d.core != Core::Bits18) text += kPageMacros;
    // The free stretch the 12-bit core's table placement starts from, as the library file sets it.
    if (d.core == Core::Bits12) text += "tb@hole set 0\ntb@end set 0\n";
    text += "ram_bank = 0\n";
    for (const auto& row : c.symbols.rows)
        if (row.Kind != KindRegister) text += row.Name + "\tequ\t" + std::to_string(row.Value) + "\n";
    return text + "\torg 0\n";
}

std::string MainFileLine(uint32_t fileLine, const std::string& text) { return "[][][" + std::to_string(fileLine) + "]" + text; }

std::string IncludeFileLine(uint32_t fileNumber, const std::string& fileName, uint32_t fileLine, const std::string& text) {
    return "[" + std::to_string(fileNumber) + "][" + fileName + "][" + std::to_string(fileLine) + "]" + text;
}

void SetStoredLines(Compiler& c, const std::vector<std::string>& stored, uint32_t current) {
    c.source.workfile = stored;
    c.cur.LineLimit = 100000;
    c.cur.LastLineIndex = static_cast<uint32_t>(stored.size());
    // Set before ReadSourceLine, which takes its line from the store by this index. The cursor and
    // error flag are reset after the read, so that nothing from an earlier line carries over.
    c.cur.CurrentLineIndex = current;
    ReadSourceLine(c);
    c.cur.LinePos = 0;
    c.msg.ErrorOnLine = false;
}

void SetLine(Compiler& c, const std::string& text) { SetStoredLines(c, {MainFileLine(0, text)}); }

std::string RestOfLine(const Compiler& c) {
    const auto& cur = c.cur;
    // The test also covers a cursor beyond the end, where the unsigned subtraction would wrap and
    // substr could throw.
    return cur.LinePos >= cur.LineLength ? std::string() : cur.LineText.substr(cur.LinePos, cur.LineLength - cur.LinePos);
}

void AddRow(Compiler& c, const std::string& name, uint8_t type, uint32_t value, uint8_t kind, uint16_t bit, const std::string& asmName) {
    SymbolRow row;
    row.Name = name;
    row.AsmName = asmName.empty() ? name : asmName;
    row.Type = type;
    row.Value = value;
    row.Kind = kind;
    row.Bit = bit;
    c.symbols.rows.push_back(row);
}

void DeclareVariables(Compiler& c, const std::vector<std::string>& dims) {
    const PassKind pass = c.PassNumber;
    // The caller's pass is put back after the loop, so a test prepared for pass 4 can still
    // declare its variables here.
    c.PassNumber = PassKind::ReportErrors;
    for (const std::string& dim : dims) {
        // Replaces the whole line store, so lines set earlier are gone afterwards; set the line
        // under test after declaring.
        SetLine(c, dim);
        CompileLineStatements(c, "");
    }
    c.PassNumber = pass;
    SetLine(c, "");
}

std::vector<std::string> ErrorTexts(const Compiler& c) {
    std::vector<std::string> texts;
    for (const auto& line : c.msg.ErrorMemo) {
        const size_t start = line.find("*** ");
        if (start == std::string::npos) continue;
        std::string text = line.substr(start + 4);
        // The longer ending is tried first, since " ***" also matches the tail of a message ending
        // in "! ***" only if a space precedes the stars: "*** Bad value! ***" gives "Bad value".
        for (const std::string_view end : {"! ***", " ***"}) {
            if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0) {
                text.resize(text.size() - end.size());
                break;
            }
        }
        texts.push_back(text);
    }
    return texts;
}

std::vector<uint32_t> ErrorLineNumbers(const Compiler& c) {
    std::vector<uint32_t> numbers;
    for (const auto& line : c.msg.ErrorMemo) {
        const std::string head = "Error at Line [";
        if (line.rfind(head, 0) != 0) continue;
        // std::stoul stops at the closing bracket, so "12]" gives 12. It throws if no digit
        // follows the head.
        numbers.push_back(static_cast<uint32_t>(std::stoul(line.substr(head.size()))));
    }
    return numbers;
}

} // namespace kxtest
