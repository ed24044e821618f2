#include "library/Library_writers.h"

#include <string>
#include <vector>

#include "Compiler.h"
#include "driver/File_names.h"

// Interim frame shared by the 12-bit and 16-bit writers until their libraries land: the device
// header, the bank variable, the paging macros and the reset vector into the program. The 14-bit
// writer is in Library_14/.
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
    // The page bits are set for the destination on every transfer, so calls and jumps reach any
    // code page. (gpasm crashes on invoking a macro with an empty body.)
    if (c.device.CoreBits != 18) {
        lines.insert(lines.end(), {"f@call macro dest", "\tpagesel dest", "\tcall dest", "\tpagesel $", "\tendm", "f@jump macro dest",
                                   "\tpagesel dest", "\tgoto dest", "\tendm", "set@page macro dest", "\tpagesel dest", "\tendm"});
    }
    lines.insert(lines.end(), {"\torg 0", "\tgoto Start@", "Start@"});
    return lines;
}

} // namespace

uint32_t WriteLibraryFile12(Compiler& c) { return SaveLibrary(c, Frame(c)) ? 2 : 0; }
