#include "frontend/Messages.h"

#include <algorithm>

#include "Compiler.h"

namespace {

constexpr uint32_t kMaxErrors = 21;

std::string Concat(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

std::string LineHead(std::string_view kind, uint32_t line, std::string_view file) {
    return std::string(kind) + std::to_string(line) + "]\tIn file [" + std::string(file) + "]\t\t*** ";
}

std::string LineHead(const Compiler& c, std::string_view kind) { return LineHead(kind, c.cur.CurrentSourceLine + 1, c.cur.CurrentFileName); }

} // namespace

namespace {

bool IsPrintableAscii(char ch) { return ch >= ' ' && ch <= '~'; }

std::string HexByte(char ch) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(ch);
    return {'$', kDigits[byte >> 4], kDigits[byte & 15]};
}

} // namespace

std::string ShownCharacter(char ch) {
    if (IsPrintableAscii(ch)) return std::string("'") + ch + "'";
    return "the byte " + HexByte(ch) + " (no ASCII character)";
}

std::string PrintableText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char ch : text) {
        if (IsPrintableAscii(ch) || ch == '\t') shown += ch;
        else shown += "<" + HexByte(ch) + ">";
    }
    return shown;
}

std::string ErrorLineAt(uint32_t line, std::string_view file, std::string_view message) {
    return LineHead("Error at Line [", line, file) + std::string(message) + "! ***";
}

std::string ErrorMessageText(int code, std::string_view t) {
    switch (code) {
    case 1: return std::string(t);
    case 2: return t.empty() ? "General Syntax Error" : Concat(t, " Syntax Error");
    case 3: return "Comma missing, or command terminated incorrectly";
    case 4: return "Square opening bracket '[' missing";
    case 5: return "Square closing bracket ']' missing";
    case 6: return "Wavy opening bracket '{' missing";
    case 7: return "Wavy closing bracket '}' missing";
    case 9: return Concat("This type of expression not supported in ", t);
    case 10: return Concat("ARRAY variables not supported in ", t);
    case 11: return Concat(t, " not supported with 12-bit core devices");
    case 12: return "Expressions not supported as a PIN declaration";
    case 13: return "Arrays not allowed as a PIN declaration";
    case 14: return "'" + std::string(t) + "' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position";
    case 15: return "Variable or Value is Missing";
    case 16: return Concat(t, " only supported on 16-bit core devices");
    case 17: return Concat(t, " Missing");
    case 18: return "Leading parenthasis '(' missing";
    case 19: return "Closing parenthasis ')' missing";
    case 20: return Concat(t, " PIN variable/value required");
    case 21: return Concat(t, " is an unsupported variable type/value at this position");
    case 22: return "Array name is Missing";
    case 23: return "PICmicro device does not contain a USART";
    case 24: return "PICmicro device does not support USB";
    case 25: return "PICmicro device does not contain an MSSP module";
    case 26: return "Must be a BYTE ARRAY variable for STR";
    case 27: return "Must be a constant value for STR length";
    case 28: return Concat(t, " macro call is only supported with 16-bit core devices");
    case 32: return "'" + std::string(t) + "' Character String End Quote Missing";
    case 33: return "BYTE array too small for possible conversion. At least " + std::string(t) + " elements required";
    case 34: return "Cannot use macro call " + std::string(t) + " at this position";
    default: return "";
    }
}

std::string WarningMessageText(int code, std::string_view t) {
    switch (code) {
    case 1: return std::string(t);
    case 30: return Concat(t, " is a two part mnemonic");
    case 31: return Concat(t, " is a multi instruction macro");
    case 35: return Concat("The inline command at this position will always return its result as a ", t);
    default: return "";
    }
}

std::string ReminderMessageText(int code, std::string_view t) {
    switch (code) {
    case 1: return std::string(t);
    case 30: return Concat(t, " is a two part mnemonic");
    case 31: return Concat(t, " is a multi instruction macro");
    case 35: return "This comparison will always be carried out as a " + std::string(t) + " variable";
    case 36: return "Make sure BYTE array " + std::string(t) + " is large enough to accomodate the DECIMAL conversion";
    case 37: return "Make sure BYTE array " + std::string(t) + " is large enough to accomodate the BINARY conversion";
    case 38: return "Make sure BYTE array " + std::string(t) + " is large enough to accomodate the HEXADECIMAL conversion";
    case 39:
        return "Floating Point " + std::string(t) +
               " only available with 16-bit core devices. The compiler will use 8-bit integer maths in its place";
    case 40: return "Floating Point " + std::string(t) + " only available with 16-bit core devices";
    case 41: return "SIGN comparison on an unsigned variable. Two's compliment values will be operated on";
    default: return "";
    }
}

bool ErrorLineOpen(const Compiler& c) {
    const bool pass = c.PassNumber == PassKind::ReportErrors || c.PassNumber == PassKind::WriteOutput;
    return pass && !c.msg.ErrorOnLine && c.msg.ErrorCount < kMaxErrors;
}

void AppendErrorLine(Compiler& c, std::string line) {
    // The pass that writes the code meets again the errors that the pass before it reported: only
    // one that pass did not report is new. Code written past such an error is wrong code, so it
    // fails the compilation like any other.
    auto& memo = c.msg.ErrorMemo;
    if (c.PassNumber == PassKind::WriteOutput && std::find(memo.begin(), memo.end(), line) != memo.end()) return;
    ++c.msg.ErrorCount;
    memo.push_back(std::move(line));
}

void ReportError(Compiler& c, int code, std::string_view text) {
    ++c.msg.ReportsMade;
    if (!c.cur.RefusalPending) {
        c.cur.RefusalPending = true;
        c.cur.RefusedAt = c.cur.LinePos;
    }
    c.cur.LinePos = c.cur.LineLength;
    // Passes 1 and 2 meet every error too (pass 1 reports the rest of each line it does not read):
    // the message is made only where it is kept.
    if (!ErrorLineOpen(c)) return;
    std::string line;
    if (code == 0) {
        line = "\t*** " + std::string(text) + " ***";
    } else {
        line = LineHead(c, "Error at Line [") + ErrorMessageText(code, text) + "! ***";
    }
    c.msg.ErrorOnLine = true;
    AppendErrorLine(c, std::move(line));
}

SourcePlace StatementPlace(const Compiler& c) { return {c.cur.CurrentSourceLine + 1, c.cur.CurrentFileName}; }

void ReportBlockLeftOpen(Compiler& c, const SourcePlace& opened, std::string_view text) {
    ++c.msg.ReportsMade;
    // The mistake is the opening line's, not the current line's: whatever the current line reported
    // (the last line of the file, with an error of its own), the block is named; and the current
    // line may still report its own.
    const bool pass = c.PassNumber == PassKind::ReportErrors || c.PassNumber == PassKind::WriteOutput;
    if (pass && c.msg.ErrorCount < kMaxErrors) AppendErrorLine(c, ErrorLineAt(opened.line, opened.file, text));
}

void ReportErrorCode(Compiler& c, int code) { ReportError(c, code, ""); }

void ReportWarning(Compiler& c, int code, std::string_view text) {
    if (!c.set.WarningsEnabled) {
        c.msg.WarningIssued = false;
        return;
    }
    c.msg.WarningIssued = true;
    if (c.PassNumber <= PassKind::ReportErrors) return;
    if (code == 0)
        c.msg.ErrorMemo.push_back("\tWarning!\t*** " + std::string(text) + " ***");
    else
        c.msg.ErrorMemo.push_back(LineHead(c, "Warning! Line [") + WarningMessageText(code, text) + "! ***");
}

void ReportReminder(Compiler& c, int code, std::string_view text) {
    if (!c.set.RemindersEnabled || c.PassNumber <= PassKind::ReportErrors) return;
    if (code == 0)
        c.msg.ErrorMemo.push_back("\tReminder!\t*** " + std::string(text) + " ***");
    else
        c.msg.ErrorMemo.push_back(LineHead(c, "Reminder! Line [") + ReminderMessageText(code, text) + "! ***");
}

void EmitAsmLine(Compiler& c, std::string_view text) {
    ++c.out.LinesWritten;
    if (c.PassNumber == PassKind::WriteOutput) c.out.asmlist.emplace_back(text);
}

void EmitProgramAsmLine(Compiler& c, std::string_view text) {
    const size_t from = c.out.asmlist.size();
    if (c.PassNumber == PassKind::WriteOutput) {
        c.out.ProgramAssemblerLines.push_back(from);
        c.out.ProgramAssemblerText.emplace_back(text);
    }
    EmitAsmLine(c, text);
    NoteProgramTextLines(c, from);
}

void NoteProgramTextLines(Compiler& c, size_t from) {
    if (c.PassNumber != PassKind::WriteOutput) return;
    for (size_t line = from; line < c.out.asmlist.size(); ++line)
        c.out.ProgramTextSites.push_back({line, c.cur.CurrentSourceLine + 1, c.cur.CurrentFileName});
}

namespace {

void WriteSourceLineMarker(Compiler& c) {
    ++c.out.MarkerLinesWritten;
    // Only pass 4 keeps the line: the other passes count it without making its text.
    if (c.PassNumber != PassKind::WriteOutput) return EmitAsmLine(c, {});
    std::string_view text = c.cur.LineTextAsTyped;
    if (c.cur.StatementHasLabel) {
        const auto colon = text.find(':');
        text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    }
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);

    // Made in one piece: every source line has its marker.
    const std::string number = std::to_string(c.cur.CurrentSourceLine + 1);
    std::string line = "F" + std::to_string(c.cur.CurrentFileIndex + 1) + "_";
    line.reserve(line.size() + 6 + c.cur.CurrentFileName.size() + text.size() + 16);
    if (number.size() < 6) line.append(6 - number.size(), '0');
    line.append(number).append(" equ $ ; in [").append(c.cur.CurrentFileName).append("] ");
    // Inside an assembler #WHILE loop the line is assembled once a round: a label there would be
    // defined again by the second round, so the marker is only its comment.
    if (c.out.AssemblerLoopDepth > 0) line.erase(0, line.find(';'));
    const size_t textStart = line.size();
    line.append(text);
    std::replace(line.begin() + static_cast<std::ptrdiff_t>(textStart), line.end(), '\t', ' ');
    EmitAsmLine(c, line);
}

} // namespace

void EmitSourceLineMarker(Compiler& c) {
    if (!c.set.RemarksEnabled || !c.cur.LineMarkerPending) return;
    c.cur.LineMarkerPending = false;
    // The marker is no instruction: a skip written just before it (the program's own DECFSZ on the
    // line above a GOTO) still guards the instruction that follows it.
    // Nor is it a way in: code after a jump always taken still falls into no label after it.
    auto& skip = c.out.LastSkip;
    const bool skipPending = skip.lineAfter == c.out.LinesWritten;
    const bool deadEnd = c.joins.deadAfterLine == c.out.LinesWritten;
    WriteSourceLineMarker(c);
    if (skipPending) skip.lineAfter = c.out.LinesWritten;
    if (deadEnd) c.joins.deadAfterLine = c.out.LinesWritten;
}
