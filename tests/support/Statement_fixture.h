// A compilation context with one source line set up as the line reader would, for tests of the
// statement head, the statement loop and the dispatcher without a whole program.
#pragma once

#include <string>
#include <vector>

#include "Compiler.h"
#include "files/File_names.h"
#include "frontend/Line_loop.h"

namespace kxtest {

struct StatementFixture {
    Compiler c;

    explicit StatementFixture(uint32_t pass = 3, int coreBits = 14) {
        c.PassNumber = static_cast<PassKind>(pass);
        c.device.core = static_cast<Core>(coreBits);
        c.device.RamBankLimit = 4;
        c.cur.CurrentFileName = "PROG.BAS";
    }

    // Makes text the current line, with the cursor at its start.
    void SetLine(const std::string& text) {
        auto& cur = c.cur;
        cur.LineTextAsTyped = text;
        cur.RawLineText = text;
        cur.LineText = UpperAscii(text);
        cur.LineLength = static_cast<uint32_t>(text.size());
        cur.LinePos = 0;
        cur.LineMarkerPending = true;
        cur.StatementWord.clear();
        c.msg.ErrorOnLine = false;
    }

    // Compiles the line's statements as the line loop does.
    void CompileLine(const std::string& text, const std::string& exitLabel = "") {
        SetLine(text);
        CompileLineStatements(c, exitLabel);
    }

    // The error line the reporter writes for a message on the current line.
    std::string ErrorLine(const std::string& message) const {
        return "Error at Line [" + std::to_string(c.cur.CurrentSourceLine + 1) + "]\tIn file [" + c.cur.CurrentFileName +
               "]\t\t*** " + message + "! ***";
    }

    const std::vector<std::string>& Messages() const { return c.msg.ErrorMemo; }
    const std::vector<std::string>& Asm() const { return c.out.asmlist; }
};

} // namespace kxtest
