#include "library/Library_writers.h"

#include <string>
#include <vector>

#include "Compiler.h"
#include "driver/File_names.h"

// Interim frame of the 16-bit writer until its library lands: the device header, the bank variable
// and the reset vector into the program. The 14-bit writer is in Library_14/, the 12-bit one in
// Library_12/.
namespace {

bool SaveLibrary(Compiler& c, const std::vector<std::string>& lines) {
    if (WriteTextLines(c.paths.LibraryFilePath, lines)) return true;
    if (c.ui.MessageBox) c.ui.MessageBox("Unable to Create " + c.paths.LibraryFilePath + "\r\nMake sure it's not Write Protected");
    c.msg.ErrorMemo.push_back("Unable to Create Library file " + c.paths.LibraryFilePath);
    ++c.msg.ErrorCount;
    return false;
}

std::vector<std::string> Frame(Compiler& c) {
    std::vector<std::string> lines = {
        "\tLIST  P = " + c.device.DeviceName + ", r = DEC",
        "\t#include \"" + c.paths.IncFolder + "P" + c.device.DeviceName + ".tvm\"",
        "ram_bank = 0",
    };
    lines.insert(lines.end(), {"\torg 0", "\tgoto Start@", "Start@"});
    return lines;
}

} // namespace

uint32_t WriteLibraryFile16(Compiler& c) { return SaveLibrary(c, Frame(c)) ? 1 : 0; }
