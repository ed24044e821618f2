// The report of a failed compilation: the messages of the result file, or the assembler's errors.
#include "Compiler.h"
#include "driver/Driver.h"
#include "files/File_names.h"

std::vector<std::string> FillReport(Compiler& c) {
    std::vector<std::string> report;
    if (c.drv.CancelFlag) return report;
    if (c.drv.ResultUnsaved) return c.drv.UnsavedReport;
    if (c.drv.AssemblerErrorsFound) {
        // The result file becomes "ASSEMBLER ERRORS" followed by the assembler's error lines.
        std::vector<std::string> lines{"ASSEMBLER ERRORS"};
        lines.insert(lines.end(), c.drv.AssemblerErrorLines.begin(), c.drv.AssemblerErrorLines.end());
        // Then why it gave no HEX when its error lines do not say it (not started, stopped, crashed).
        if (!c.drv.AssemblerFailure.empty()) lines.push_back(c.drv.AssemblerFailure);
        WriteTextLines(c.paths.ResultFilePath, lines);
        return lines;
    }
    std::vector<std::string> lines;
    if (ReadTextLines(c.paths.ResultFilePath, lines) && !lines.empty()) report.assign(lines.begin() + 1, lines.end());
    return report;
}
