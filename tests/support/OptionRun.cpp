/*
 * Runs short programs through the line loop on an invented device and sorts what they leave
 * behind. The constructor sets up the device and port symbols once; Run then clears messages,
 * labels and macros and compiles the lines in three passes. The query methods read the state of
 * the latest Run, so they are meaningful only after it.
 */
#include "OptionRun.h"

#include <algorithm>

#include "LineFixture.h"
#include "driver/Driver.h"
#include "frontend/Line_loop.h"

namespace kxtest {

namespace {

// The text between "*** " and "! ***" of the lines that start with head.
std::vector<std::string> MessageTexts(const Compiler& c, const std::string& head) {
    // A scratch context that carries just the matching lines, so ErrorTexts can strip the markers
    // from warnings and reminders too.
    Compiler only;
    for (const auto& line : c.msg.ErrorMemo)
        if (line.rfind(head, 0) == 0) only.msg.ErrorMemo.push_back(line);
    return ErrorTexts(only);
}

} // namespace

OptionRun::OptionRun(int coreBits) {
    PrepareCompiler(c, 3, coreBits);
    auto& d = c.device;
    d.PortLayout = 5;
    d.FlashCapable = 1;
    d.RamEnd = 0x600;
    d.AvailableRam = 0x600;
    d.AccessBankEnd = 0x7F;
    const char* const ports[] = {"PORTA", "PORTB", "PORTC", "PORTD", "PORTE"};
    // The ports where each core has them: bank 0 from address 5 below the 16-bit core.
    const uint32_t firstPort = coreBits == 18 ? 0xF80 : 5;
    // PORTB lands at 0xF81 on the 16-bit core and at 6 on the others, and LED below uses that same
    // address.
    for (uint32_t k = 0; k < 5; ++k) AddRow(c, ports[k], TypeByte, firstPort + k, KindRegister);
    AddRow(c, "LED", TypeBit, firstPort + 1, KindAlias, 5, "PORTB");
}

OptionRun& OptionRun::Run(const std::vector<std::string>& lines) {
    std::vector<std::string> stored;
    for (size_t n = 0; n < lines.size(); ++n) stored.push_back(MainFileLine(static_cast<uint32_t>(n), lines[n]));
    // Symbol rows are not cleared here, because the ports and LED are added only in the
    // constructor.
    c.msg.ErrorMemo.clear();
    c.msg.ErrorCount = 0;
    c.labels = LabelTable{};
    c.macros = MacroTable{};
    // Pass 1 records the labels and macro names.
    for (const uint32_t pass : {1u, 3u, 4u}) {
        c.PassNumber = static_cast<PassKind>(pass);
        ResetPassState(c);
        // Copied afresh for each pass, so a change one pass makes to the store cannot reach the
        // next.
        c.source.workfile = stored;
        c.cur.LastLineIndex = static_cast<uint32_t>(stored.size());
        CompileLines(c, "");
    }
    return *this;
}

std::vector<std::string> OptionRun::Errors() const { return MessageTexts(c, "Error at Line ["); }
std::vector<std::string> OptionRun::Warnings() const { return MessageTexts(c, "Warning! Line ["); }
std::vector<std::string> OptionRun::Reminders() const { return MessageTexts(c, "Reminder! Line ["); }

bool OptionRun::HasMessage(const std::string& fragment) const {
    return std::any_of(c.msg.ErrorMemo.begin(), c.msg.ErrorMemo.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

std::vector<std::string> OptionRun::Code() const {
    std::vector<std::string> lines;
    for (const auto& line : c.out.asmlist)
        if (line.find(" equ $ ; in [") == std::string::npos) lines.push_back(line);
    return lines;
}

} // namespace kxtest
