// USBINIT, USBIN and USBOUT on the 16C745 and 16C765. gpsim has no model of these devices nor of
// a USB module, so the programs are compiled and assembled with the USB support files: the HEX
// must be made, each statement must write its call sequence (the skip right before its jump), and
// the library file must place the USB files at 1800h behind the USB interrupt vector. The
// statements' refusals, the library's failure lines for missing USB files and the search order of
// the class and descriptor files are checked as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Compiler.h"
#include "TestSupport.h"
#include "driver/Driver.h"
#include "library/Library_writers.h"

using namespace kxtest;
namespace fs = std::filesystem;

namespace {

const char* const kUsbDevices[] = {"16C745", "16C765"};

// Counts first, so that they lie in bank 0; then a buffer in each of banks 0, 1 and 2.
const char* const kDeclarations = "XTAL = 24\nDECLARE USB_DESCRIPTOR \"HID_DESC.ASM\"\nDECLARE USB_CLASS_FILE \"HIDCLASS.ASM\"\n"
                                  "DIM CNT AS BYTE\nDIM WCNT AS WORD\nDIM DCNT AS DWORD\n"
                                  "DIM B0[8] AS BYTE\nDIM B1[4] AS WORD AT $A0\nDIM B2[8] AS BYTE AT $120\n";

const char* const kTransfers = "USBINIT\nAGAIN:\nUSBIN 1, B0, CNT, NONE\nUSBIN 2, B1, WCNT, NONE\nUSBIN 1, B2, DCNT, NONE\nNONE:\n"
                               "USBOUT 1, B0, 8, AGAIN\nUSBOUT 2, B1, 5, AGAIN\nUSBOUT 2, B2, 0, AGAIN\nGOTO AGAIN\n";

CompileOutcome CompileUsb(const TempDir& dir, const std::string& device, const std::string& body, const CompileOptions& options = {}) {
    return CompileText(dir, "DEVICE " + device + "\n" + kDeclarations + body, options);
}

// The lines a statement wrote: from its source-line marker to the next marker or label line.
std::vector<std::string> StatementCode(const CompileOutcome& out, const std::string& statement) {
    std::vector<std::string> code;
    bool inside = false;
    for (const std::string& line : out.asmText) {
        const bool marker = line.find(" equ $ ; in [") != std::string::npos;
        if (inside && (marker || (!line.empty() && line[0] != '\t' && line.rfind("ram_bank", 0) != 0))) break;
        if (inside) code.push_back(line);
        if (marker && line.size() >= statement.size() && line.compare(line.size() - statement.size(), statement.size(), statement) == 0) inside = true;
    }
    return code;
}

// `count` lines from the first line equal to `first`; empty when there is none.
std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& first, size_t count) {
    const auto at = std::find(lines.begin(), lines.end(), first);
    if (at == lines.end()) return {};
    return {at, at + static_cast<long>(std::min<size_t>(count, static_cast<size_t>(lines.end() - at)))};
}

// The RAM address that the program's equates give a variable.
std::string EquateOf(const CompileOutcome& out, const std::string& name) {
    for (const std::string& line : out.asmText)
        if (line.rfind(name + " Equ ", 0) == 0) return line.substr(name.size() + 5);
    return "?";
}

std::string UsbFolder() { return BuildDir() + "INC/USB/"; }
std::string IncludeOf(const std::string& path) { return "\t#include \"" + path + "\""; }

class UsbPrograms : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Devices, UsbPrograms, testing::ValuesIn(kUsbDevices));

TEST_P(UsbPrograms, AssembleWithTheUsbFirmware) {
    TempDir dir;
    const auto out = CompileUsb(dir, GetParam(), kTransfers);
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_TRUE(dir.Exists("PROG.HEX"));
    EXPECT_EQ(out.result[0].rfind(std::string(GetParam()) + ",", 0), 0u) << out.ResultText();
}

// Each transfer: FSR (and IRP for bank 2) on the buffer, the routine of its endpoint, the common
// exit back to page 0, the jump on a clear carry right after its skip, then the count from W.
TEST_P(UsbPrograms, StatementsWriteTheirCallSequences) {
    TempDir dir;
    const auto out = CompileUsb(dir, GetParam(), kTransfers);
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    const auto transfer = [](std::vector<std::string> head, const std::string& routine, const std::string& label, std::vector<std::string> tail) {
        head.insert(head.end(), {"\tF@Call " + routine, "\tF@Call i@nt", "\tset@page " + label, "\tBtfss STATUS,0", "\tGoto " + label});
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    ASSERT_EQ(EquateOf(out, "B1"), "160");
    ASSERT_EQ(EquateOf(out, "B2"), "288");
    EXPECT_EQ(StatementCode(out, "USBINIT"), (std::vector<std::string>{"\tMovlw 16", "\tF@Call dl@us", "\tF@Call Init@USB"}));
    EXPECT_EQ(StatementCode(out, "USBIN 1, B0, CNT, NONE"), transfer({"\tMovlw B0", "\tMovwf FSR"}, "GetUSB1", "NONE", {"\tMovwf CNT"}));
    EXPECT_EQ(StatementCode(out, "USBIN 2, B1, WCNT, NONE"), transfer({"\tMovlw B1", "\tMovwf FSR"}, "GetUSB2", "NONE", {"\tClrf WCNTH", "\tMovwf WCNT"}));
    EXPECT_EQ(StatementCode(out, "USBIN 1, B2, DCNT, NONE"),
              transfer({"\tBsf STATUS,7", "\tMovlw B2", "\tMovwf FSR"}, "GetUSB1", "NONE", {"\tClrf DCNTHHH", "\tClrf DCNTHH", "\tClrf DCNTH", "\tMovwf DCNT"}));
    EXPECT_EQ(StatementCode(out, "USBOUT 1, B0, 8, AGAIN"), transfer({"\tMovlw " + EquateOf(out, "B0"), "\tMovwf FSR", "\tMovlw 8"}, "PutUSB1", "AGAIN", {}));
    EXPECT_EQ(StatementCode(out, "USBOUT 2, B1, 5, AGAIN"), transfer({"\tMovlw " + EquateOf(out, "B1"), "\tMovwf FSR", "\tMovlw 5"}, "PutUSB2", "AGAIN", {}));
    EXPECT_EQ(StatementCode(out, "USBOUT 2, B2, 0, AGAIN"), transfer({"\tBsf STATUS,7", "\tMovlw 32", "\tMovwf FSR", "\tMovlw 0"}, "PutUSB2", "AGAIN", {}));
    // USBINIT waits on its own label until the host has configured the device: USWSTAT lies in
    // bank 3, and bank 0 is back before the skip.
    EXPECT_EQ(LinesFrom(out.asmText, "us@lb1", 12),
              (std::vector<std::string>{"us@lb1", "\tBsf STATUS,5", "\tBsf STATUS,6", "ram_bank = 3", "\tMovfw USWSTAT", "\tAndlw 3",
                                        "\tXorlw CONFIG#STATE", "\tset@page us@lb1", "\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0",
                                        "\tBtfss STATUS,2"}));
    EXPECT_EQ(LinesFrom(out.asmText, "\tBtfss STATUS,2", 2), (std::vector<std::string>{"\tBtfss STATUS,2", "\tGoto us@lb1"}));
}

// The USB files from 1800h in their order, and the interrupt vector into the firmware.
TEST_P(UsbPrograms, LibraryPlacesTheUsbFilesBehindTheVector) {
    TempDir dir;
    const auto out = CompileUsb(dir, GetParam(), "DECLARE USB_SHOW_ENUM ON\nDECLARE USB_COUNT_ERRORS ON\n" + std::string(kTransfers));
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    const std::vector<std::string> usb = {"#define SHOW#ENUM#STATUS 1",
                                          "#define COUNT#ERRORS 1",
                                          "\torg 1800h",
                                          IncludeOf(UsbFolder() + "USB_DEFS.INC"),
                                          IncludeOf(UsbFolder() + "USB_CH9.ASM"),
                                          IncludeOf(UsbFolder() + "HIDCLASS.ASM"),
                                          IncludeOf(UsbFolder() + "HID_DESC.ASM"),
                                          "\torg 0"};
    EXPECT_EQ(LinesFrom(out.library, "#define SHOW#ENUM#STATUS 1", usb.size()), usb);
    const auto vector = LinesFrom(out.library, "\torg 4", 12);
    ASSERT_EQ(vector.size(), 12u);
    EXPECT_EQ(vector[1], "\tmovwf WSAVE");
    EXPECT_EQ(std::vector<std::string>(vector.end() - 3, vector.end()), (std::vector<std::string>{"\tmovlw high usb@int", "\tmovwf 10", "\tgoto usb@int"}));
}

// A program of a USB device that uses no USB statement needs none of the USB files, and a device
// without USB gets none even with the USB files declared.
TEST_P(UsbPrograms, WithoutUsbStatementsNoFirmwareIsPlaced) {
    for (const std::string& device : {std::string(GetParam()), std::string("16F877A")}) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + device + "\nXTAL = 20\nDECLARE USB_DESCRIPTOR \"HID_DESC.ASM\"\nDIM B AS BYTE\nB = 3\n");
        ASSERT_TRUE(out.succeeded) << device << "\n" << out.ResultText();
        for (const std::string& line : out.library) {
            EXPECT_EQ(line.find("1800h"), std::string::npos) << device << ": " << line;
            EXPECT_EQ(line.find("usb@int"), std::string::npos) << device << ": " << line;
        }
    }
}

// The example program of examples/ compiles and assembles.
TEST(UsbStatements, TheEchoExampleAssembles) {
    const auto text = ReadLines(TestsDir() + "../examples/USB_ECHO.BAS");
    ASSERT_FALSE(text.empty());
    std::string source;
    for (const std::string& line : text) source += line + "\n";
    TempDir dir;
    CompileOptions options;
    options.fileName = "USB_ECHO.BAS";
    const auto out = CompileText(dir, source, options);
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_TRUE(dir.Exists("USB_ECHO.HEX"));
}

TEST(UsbStatements, MissingClassFileDeclareIsAWarning) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16C745\nXTAL = 24\nDECLARE USB_DESCRIPTOR \"HID_DESC.ASM\"\nUSBINIT\n");
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_NE(out.ResultText().find("\tWarning!\t*** Defaulting to HIDCLASS.ASM for USB CLASS File ***"), std::string::npos) << out.ResultText();
    EXPECT_TRUE(dir.Exists("PROG.HEX"));
}

struct UsbErrorCase {
    const char* source;
    const char* message;
};

const char* const kErrorHead = "XTAL = 24\nDIM CNT AS BYTE\nDIM T AS BIT\nDIM F AS FLOAT\nDIM BUF[8] AS BYTE\nDIM SMALL[4] AS BYTE\n"
                               "DIM WBUF[2] AS WORD\nM1 MACRO\nENDM\nL1:\n";

const UsbErrorCase kUsbErrors[] = {
    // the endpoint
    {"USBIN 1 + 1, BUF, CNT, L1\n", "ENDPOINT value must be a single constant"},
    {"USBIN CNT, BUF, CNT, L1\n", "ENDPOINT value must be a single constant"},
    {"USBOUT 3, BUF, 8, L1\n", "ENDPOINT value must be 1 or 2"},
    {"USBIN 0, BUF, CNT, L1\n", "ENDPOINT value must be 1 or 2"},
    {"USBIN M1, BUF, CNT, L1\n", "Cannot use macro call M1 at this position"},
    {"USBIN , BUF, CNT, L1\n", "Variable or Value is Missing"},
    {"USBIN 1 BUF, CNT, L1\n", "Comma missing"},
    // the buffer
    {"USBIN 1, CNT, CNT, L1\n", "BUFFER variable must be an ARRAY type"},
    {"USBOUT 1, F, 8, L1\n", "BUFFER variable must be an ARRAY type"},
    {"USBIN 1, M1, CNT, L1\n", "Cannot use macro call M1 at this position"},
    {"USBOUT 1, , 8, L1\n", "Variable or Value is Missing"},
    {"USBIN 1, SMALL, CNT, L1\n", "BUFFER array must hold at least 8 bytes, a whole USB packet"},
    {"USBIN 1, BUF[2], CNT, L1\n", "BUFFER must be a whole ARRAY, without an index"},
    {"USBOUT 1, BUF[CNT], 8, L1\n", "BUFFER must be a whole ARRAY, without an index"},
    // USBIN's count
    {"USBIN 1, BUF, CNT + 1, L1\n", "BUFFER COUNT must be a single variable type"},
    {"USBIN 1, BUF, T, L1\n", "BUFFER COUNT variable must be of a suitable type"},
    {"USBIN 1, BUF, F, L1\n", "BUFFER COUNT variable must be of a suitable type"},
    {"USBIN 1, BUF, 5, L1\n", "BUFFER COUNT variable must be of a suitable type"},
    {"USBIN 1, BUF, SMALL[1], L1\n", "BUFFER COUNT variable must be of a suitable type"},
    {"USBIN 1, BUF, L1, L1\n", "BUFFER COUNT variable must be of a suitable type"},
    {"USBIN 1, BUF, M1, L1\n", "Cannot use macro call M1 at this position"},
    {"USBIN 1, BUF, , L1\n", "Variable or Value is Missing"},
    // USBOUT's length
    {"USBOUT 1, BUF, CNT, L1\n", "BUFFER Length must be a single constant"},
    {"USBOUT 1, BUF, 2 + 2, L1\n", "BUFFER Length must be a single constant"},
    {"USBOUT 1, BUF, M1, L1\n", "Cannot use macro call M1 at this position"},
    {"USBOUT 1, BUF, , L1\n", "Variable or Value is Missing"},
    {"USBOUT 1, BUF, 9, L1\n", "BUFFER Length must not exceed 8, the size of a USB packet"},
    {"USBOUT 1, SMALL, 5, L1\n", "BUFFER Length must not exceed the size of the BUFFER array"},
    // the label
    {"USBIN 1, BUF, CNT, L1 + 1\n", "LABEL must be a valid BASIC label name"},
    {"USBOUT 2, WBUF, 4, L1 + 1\n", "LABEL must be a valid BASIC label name"},
    {"USBIN 1, BUF, CNT,\n", "Variable or Value is Missing"},
    {"USBOUT 1, BUF, 8, NOWHERE\n", "Label 'NOWHERE' not found"},
    {"USBIN 1, BUF, CNT, L1 X\n", "Unrecognised character"},
};

TEST(UsbStatements, EachMistakeIsReportedWithItsMessage) {
    for (const UsbErrorCase& k : kUsbErrors) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 16C745\nDECLARE USB_DESCRIPTOR \"HID_DESC.ASM\"\n") + kErrorHead + k.source);
        ASSERT_FALSE(out.result.empty()) << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.source << "\n" << out.ResultText();
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.source << "\n" << out.ResultText();
    }
}

// The device and the descriptor file come first: the USB module (24), a 16-bit core, whose USB
// module the support files do not drive, and the descriptor file, reported as a bare line.
TEST(UsbStatements, DeviceAndDescriptorRefusals) {
    struct Case {
        const char* device;
        const char* declare;
        const char* message;
    };
    const Case cases[] = {
        {"16F877A", "DECLARE USB_DESCRIPTOR \"HID_DESC.ASM\"\n", "PICmicro device does not support USB"},
        {"18F4550", "DECLARE USB_DESCRIPTOR \"HID_DESC.ASM\"\n", " is only supported on 14-bit core USB devices (16C745, 16C765)"},
        {"16C745", "", "\t*** USB DECRIPTOR FILE has not been specified ***"},
    };
    for (const Case& k : cases) {
        for (const char* statement : {"USBINIT", "USBIN 1, BUF, CNT, L1", "USBOUT 2, BUF, 8, L1"}) {
            TempDir dir;
            const auto out = CompileText(dir, std::string("DEVICE ") + k.device + "\n" + k.declare + kErrorHead + statement + "\n");
            ASSERT_FALSE(out.result.empty()) << k.device << ": " << statement;
            EXPECT_EQ(out.result[0], "ERROR") << k.device << ": " << statement;
            EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.device << ": " << statement << "\n" << out.ResultText();
        }
    }
}

// A compiler folder of its own: the INC files a 16C745 program needs, and the USB files but one.
std::string CompilerFolderWithout(const TempDir& dir, const std::string& missingUsbFile) {
    const std::string folder = dir.path() + "compiler/";
    fs::create_directories(folder + "INC/USB");
    for (const char* name : {"REG_LD14.INC", "REG_LD16.INC", "DIV32_SRC.INC", "FL14SC.INC", "FLM_SRC.INC", "FLM_TRIG.INC", "P16C745.INF",
                             "P16C745.tvm", "P16F84.INF", "P16F84.tvm"})
        fs::copy_file(BuildDir() + "INC/" + name, folder + "INC/" + name);
    for (const char* name : {"USB_DEFS.INC", "USB_CH9.ASM", "HIDCLASS.ASM", "HID_DESC.ASM"})
        if (name != missingUsbFile) fs::copy_file(UsbFolder() + name, folder + "INC/USB/" + name);
    return folder;
}

// A missing USB file ends the library file after the last include written, counts one error and
// keeps the assembler from running; the writer gives 10.
TEST(UsbLibrary, MissingSupportFileStopsTheWriter) {
    struct Case {
        std::string missing;
        std::string descriptor;
        std::string line;
        std::string lastWritten;
    };
    const Case cases[] = {
        {"USB_DEFS.INC", "HID_DESC.ASM", "Cannot find USB_DEFS.INC file. Make sure it's in the INC/USB folder", "\torg 1800h"},
        {"USB_CH9.ASM", "HID_DESC.ASM", "Cannot find USB_CH9.ASM file. Make sure it's in the INC/USB folder", "USB_DEFS.INC"},
        {"HIDCLASS.ASM", "HID_DESC.ASM", "Cannot find HIDCLASS.ASM file. Make sure it's in the INC/USB folder", "USB_CH9.ASM"},
        {"", "NOSUCH.ASM", "Cannot find USB descriptor file NOSUCH.ASM", "HIDCLASS.ASM"},
    };
    for (const Case& k : cases) {
        TempDir dir;
        const std::string folder = CompilerFolderWithout(dir, k.missing);
        const std::string source =
            "DEVICE 16C745\nXTAL = 24\nDECLARE USB_DESCRIPTOR \"" + k.descriptor + "\"\nDIM B[8] AS BYTE\nUSBINIT\nL1:\nUSBOUT 1, B, 8, L1\n";
        Compiler c;
        DerivePaths(c, dir.Write("PROG.BAS", source), folder);
        EXPECT_FALSE(CompileProgram(c)) << k.line;
        EXPECT_EQ(c.msg.ErrorCount, 1u) << k.line;
        const auto result = ReadLines(c.paths.ResultFilePath);
        ASSERT_GE(result.size(), 2u) << k.line;
        EXPECT_EQ(result[0], "ERROR");
        EXPECT_NE(std::find(result.begin(), result.end(), k.line), result.end()) << k.line;
        const auto library = ReadLines(c.paths.LibraryFilePath);
        ASSERT_FALSE(library.empty());
        EXPECT_NE(library.back().find(k.lastWritten), std::string::npos) << k.line << ": " << library.back();
        EXPECT_FALSE(dir.Exists("PROG.HEX")) << k.line;
        EXPECT_FALSE(dir.Exists("PROG.lst")) << "the assembler ran: " << k.line;
        EXPECT_EQ(WriteLibraryFile14(c), 10u) << k.line;
    }
}

// The USB firmware keeps the interrupt vector; a hardware handler of the program is named to it
// and runs after the USB events have been served.
TEST(UsbLibrary, TheProgramsHandlerFollowsTheFirmware) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16C745\nXTAL = 24\nDECLARE USB_DESCRIPTOR \"HID_DESC.ASM\"\nDIM N AS BYTE\n"
                                      "ON_INTERRUPT GOTO HANDLER\nUSBINIT\nEND\nHANDLER:\nN = N + 1\nCONTEXT RESTORE\n");
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_NE(std::find(out.library.begin(), out.library.end(), "#define BASIC#HANDLER HANDLER"), out.library.end());
    EXPECT_NE(std::find(out.library.begin(), out.library.end(), "\tgoto usb@int"), out.library.end());
    EXPECT_EQ(std::find(out.library.begin(), out.library.end(), "\tgoto HANDLER"), out.library.end());
}

// A class or descriptor file beside the program wins over the one of the USB folder; a class file
// found nowhere falls back to HIDCLASS.ASM of the USB folder.
TEST(UsbLibrary, ProgramFolderFilesComeFirst) {
    const std::string shippedClass = ReadLines(UsbFolder() + "HIDCLASS.ASM").empty() ? "" : UsbFolder() + "HIDCLASS.ASM";
    ASSERT_FALSE(shippedClass.empty());
    const auto text = [](const std::string& path) {
        std::string all;
        for (const std::string& line : ReadLines(path)) all += line + "\n";
        return all;
    };
    struct Case {
        const char* classDeclare;
        std::vector<std::string> ownFiles;
        bool ownClass;
        bool ownDescriptor;
    };
    const Case cases[] = {
        {"DECLARE USB_CLASS_FILE \"HIDCLASS.ASM\"\n", {"HIDCLASS.ASM"}, true, false},
        {"DECLARE USB_CLASS_FILE \"NOCLASS.ASM\"\n", {}, false, false},
        {"", {"HID_DESC.ASM"}, false, true},
    };
    for (const Case& k : cases) {
        TempDir dir;
        CompileOptions options;
        for (const std::string& name : k.ownFiles) options.extraFiles[name] = text(UsbFolder() + name);
        const auto out = CompileText(dir,
                                     std::string("DEVICE 16C745\nXTAL = 24\nDECLARE USB_DESCRIPTOR \"HID_DESC.ASM\"\n") + k.classDeclare +
                                         "DIM B[8] AS BYTE\nDIM N AS BYTE\nUSBINIT\nL1:\nUSBIN 1, B, N, L1\n",
                                     options);
        ASSERT_TRUE(out.succeeded) << out.ResultText();
        const auto includes = LinesFrom(out.library, IncludeOf(UsbFolder() + "USB_CH9.ASM"), 3);
        ASSERT_EQ(includes.size(), 3u);
        EXPECT_EQ(includes[1], IncludeOf((k.ownClass ? dir.path() : UsbFolder()) + "HIDCLASS.ASM")) << k.classDeclare;
        EXPECT_EQ(includes[2], IncludeOf((k.ownDescriptor ? dir.path() : UsbFolder()) + "HID_DESC.ASM")) << k.classDeclare;
    }
}

} // namespace
