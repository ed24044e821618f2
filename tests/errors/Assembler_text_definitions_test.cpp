// Names that the program's own assembler text (an ASM block, an @ line, #DEFINE, DEFINE, a DECLARE
// of no known option) defines, and declarations that reach the assembler, are checked against every
// other definition the assembler will meet: the compiler's own work bytes and library names, the
// device's include, the program's names and each other. A clash is refused at its BASIC line, never
// left to the assembler; so are a DECLARE with no option name, a second EDATA name, a fuse line
// beside CONFIG, an #IF or #WHILE that names nothing defined, and ASM after a label. The forms that
// define a name of the program's own compile on each core.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace assembler_text_definitions_test {

struct Row {
    const char* what;
    const char* devices; // blank-separated
    const char* lines;   // after the DEVICE line (line 1) and the variables (line 2)
    int line;            // the refused line, 0 when the program compiles
    const char* message; // {D} stands for the device
};

// A handler on each core that has one: the 16-bit core's starts with CONTEXT SAVE.
#define HANDLER "GOTO MAIN\nISR:\n{S}CONTEXT RESTORE\nMAIN:\n"

const Row kRows[] = {
    // Names the compiler's own code defines.
    {"an ASM block's label named like a work byte", "16F505 16F877A 18F452", "XX = XX / YY\nASM\nPP0\n  nop\nENDASM\n", 5,
     "'PP0' is the name of one of the compiler's own work variables (reserved): choose another name"},
    {"a cblock byte named like a work byte", "16F505 16F877A 18F452", "@ cblock 0x10\n@ tmp, pp1\n@ endc\n", 4,
     "'PP1' is the name of one of the compiler's own work variables (reserved): choose another name"},
    {"a #DEFINE of a work byte", "16F505 16F877A 18F452", "#DEFINE Gen 1\n", 3,
     "'GEN' is the name of one of the compiler's own work variables (reserved): choose another name"},
    {"an EQU of the crystal", "16F505 16F877A 18F452", "@Xtal equ 5\n", 3,
     "'XTAL' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
    {"an EQU of a DECLARE option", "16F505 16F877A 18F452", "@SERIAL_BAUD equ 2400\n", 3,
     "'SERIAL_BAUD' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
    {"an EQU of the LCD's lines", "16F505 16F877A 18F452", "PRINT \"A\"\n@lcd_lines equ 4\n", 4,
     "'LCD_LINES' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
    {"an EQU of a bank's end", "16F505 16F877A 18F452", "@BANK0_END equ 5\n", 3,
     "'BANK0_END' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
    {"a name given by = of the library's head", "16F505 16F877A 18F452", "@RAM_BANKS = 2\n", 3,
     "'RAM_BANKS' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
    {"an ASM label of a context save byte beside a handler", "16F877A 18F452", "ON_INTERRUPT GOTO ISR\nASM\nWSave\n  nop\nENDASM\n" HANDLER, 5,
     "'WSAVE' is the name of one of the compiler's own work variables (reserved): choose another name"},
    {"an EQU of the FSR save byte beside a handler", "16F877A", "ON_INTERRUPT GOTO ISR\n@FSRSAVE equ 5\n" HANDLER, 4,
     "'FSRSAVE' is the name of one of the compiler's own work variables (reserved): choose another name"},
    {"an ASM label WSave with no handler", "16F505 16F877A 18F452", "GOTO PAST\nASM\nWSave\n  nop\nENDASM\nPAST:\n", 0, ""},
    // Names the device's include defines.
    {"an EQU of a register", "16F505 16F877A 18F452", "@PORTB equ 6\n", 3,
     "'PORTB' is a name the assembler include of the {D} already defines. Choose another name"},
    {"an EQU of the program's own", "16F505 16F877A 18F452", "@Myk equ 5\n@ movlw myk\n@ movwf XX\n", 0, ""},
    // DECLARE and DEFINE: a #define of their name.
    {"DECLARE alone", "16F505 16F877A 18F452", "DECLARE\n", 3, "DECLARE option name Missing"},
    {"DECLARE = value", "16F505 16F877A 18F452", "DECLARE = 5\n", 3, "DECLARE option name Missing"},
    {"DECLARE value", "16F505 16F877A 18F452", "DECLARE 5\n", 3, "DECLARE option name Missing"},
    {"an unknown DECLARE option twice", "16F505 16F877A 18F452", "DECLARE XYZ 5\nDECLARE XYZ 6\n", 4,
     "'XYZ' is also defined by the program's assembler text, at line 3 of PROG.BAS: choose another name"},
    {"a constant after an unknown DECLARE option", "16F505 16F877A 18F452", "DECLARE XYZ 1\nXYZ CON 2\n", 4,
     "'XYZ' is also defined by the program's assembler text, at line 3 of PROG.BAS: choose another name"},
    {"an unknown DECLARE option after a constant", "16F505 16F877A 18F452", "XYZ CON 2\nDECLARE XYZ 1\n", 4,
     "'XYZ' is declared by the program at line 3 of PROG.BAS: its assembler text cannot define it again"},
    {"a DECLARE of a variable", "16F505 16F877A 18F452", "DECLARE XX 1\nXX = 2\n", 3,
     "'XX' is declared by the program at line 2 of PROG.BAS: its assembler text cannot define it again"},
    {"a DECLARE of a register", "16F505 16F877A 18F452", "DECLARE PORTB 5\n", 3,
     "'PORTB' is a name the assembler include of the {D} already defines. Choose another name"},
    {"a DEFINE of a variable", "16F505 16F877A 18F452", "DEFINE YY 1\n", 3,
     "'YY' is declared by the program at line 2 of PROG.BAS: its assembler text cannot define it again"},
    {"an unknown DECLARE option used by the assembler text", "16F505 16F877A 18F452", "DECLARE Myopt 3\n@ movlw myopt\n@ movwf XX\n", 0, ""},
    {"a #DEFINE twice", "16F505 16F877A 18F452", "#DEFINE KQ 1\n#DEFINE KQ 2\n", 4,
     "'KQ' is also defined by the program's assembler text, at line 3 of PROG.BAS: choose another name"},
    {"an EQU after a #DEFINE", "16F505 16F877A 18F452", "#DEFINE KQ 1\n@KQ equ 2\n", 4,
     "'KQ' is also defined by the program's assembler text, at line 3 of PROG.BAS: choose another name"},
    {"a #DEFINE again after its #UNDEFINE", "16F505 16F877A 18F452", "#DEFINE KQ 1\n#UNDEFINE KQ\n#DEFINE KQ 2\n", 0, ""},
    {"a #DEFINE twice with the #UNDEFINE after both", "16F505 16F877A 18F452", "#DEFINE KQ 1\n#DEFINE KQ 2\n#UNDEFINE KQ\n", 4,
     "'KQ' is also defined by the program's assembler text, at line 3 of PROG.BAS: choose another name"},
    {"a #DEFINE on each way of an #IFDEF", "16F505 16F877A 18F452", "#IFDEF XTAL\n#DEFINE KQ 1\n#ELSE\n#DEFINE KQ 2\n#ENDIF\n", 0, ""},
    // EDATA and CONFIG once.
    {"an EDATA name twice", "16F877A 18F452", "ENAME EDATA 1\nENAME EDATA 2\n", 4, "Duplicate Variable 'ENAME' "},
    {"a fuse line after CONFIG", "16F505 16F877A", "CONFIG XT_OSC, WDT_OFF\n@ __CONFIG _WDT_ON\n", 4,
     "CONFIG directive already used in program. Only one iteration allowed"},
    {"CONFIG after a fuse line", "16F505 16F877A", "@ __CONFIG _XT_OSC & _WDT_ON\nCONFIG XT_OSC, WDT_OFF\n", 4,
     "CONFIG directive already used in program. Only one iteration allowed"},
    {"two fuse lines of the 16-bit core", "18F452", "@ CONFIG WDT = OFF\n@ CONFIG LVP = OFF\n", 0, ""},
    // #IF and #WHILE name what the assembler knows before it reaches them.
    {"#WHILE of a name nothing defines", "16F505 16F877A 18F452", "#WHILE NOSUCH < 2\nXX = XX + 1\n#ENDW\n", 3,
     "#WHILE: 'NOSUCH' is no name the program, its assembler text, the compiler or the device's include defines"},
    {"#IF of a name nothing defines, in small letters", "16F505 16F877A 18F452", "#IF nosuch == 1\nXX = 1\n#ENDIF\n", 3,
     "#IF: 'nosuch' is no name the program, its assembler text, the compiler or the device's include defines"},
    {"#IF of the crystal in small letters", "16F505 16F877A 18F452", "#IF xtal == 4\nXX = 1\n#ENDIF\n", 0, ""},
    {"#IF of a register, a variable and the processor", "16F505 16F877A 18F452", "#IF (portb > 0) && (xx > 0) && (__{D} == 1)\nXX = 1\n#ENDIF\n", 0,
     ""},
    {"#IF of a name of the library's head and the assembler's function", "16F505 16F877A 18F452", "#IF _core > low 0x105\nXX = 1\n#ENDIF\n", 0, ""},
    {"#IF of an assembler's instruction", "16F877A", "#IF b > 0\nXX = 1\n#ENDIF\n", 3,
     "#IF: 'b' is no name the program, its assembler text, the compiler or the device's include defines"},
    // ASM opens its own line.
    {"ASM after a label", "16F505 16F877A 18F452", "LA: ASM\n  nop\nENDASM\nXX = 1\n", 3, "ASM begins its line: a label stands on the line above it"},
};

std::string Filled(std::string text, const std::string& device) {
    const std::string save = device.starts_with("18") ? "CONTEXT SAVE\n" : "";
    for (size_t at; (at = text.find("{D}")) != std::string::npos;) text.replace(at, 3, device);
    for (size_t at; (at = text.find("{S}")) != std::string::npos;) text.replace(at, 3, save);
    return text;
}

TEST(AssemblerTextDefinitions, EachClashIsRefusedAtItsLineOnEveryCore) {
    struct Job {
        const Row* row;
        std::string device;
    };
    std::vector<Job> jobs;
    for (const Row& row : kRows) {
        const std::string devices = row.devices;
        for (size_t start = 0; start < devices.size();) {
            const size_t end = std::min(devices.find(' ', start), devices.size());
            jobs.push_back({&row, devices.substr(start, end - start)});
            start = end + 1;
        }
    }
    std::mutex lock;
    std::string failures;
    RunInParallel(jobs.size(), [&](size_t k) {
        const Row& row = *jobs[k].row;
        const std::string& device = jobs[k].device;
        const std::string source = "DEVICE " + device + "\nDIM XX AS BYTE, YY AS BYTE\n" + Filled(row.lines, device) + "FIN: GOTO FIN\n";
        TempDir dir;
        const auto out = CompileText(dir, source);
        std::vector<std::string> errors;
        for (const std::string& line : out.result)
            if (line.starts_with("Error")) errors.push_back(line);
        const std::string expected =
            "Error at Line [" + std::to_string(row.line) + "]\tIn file [PROG.BAS]\t\t*** " + Filled(row.message, device) + "! ***";
        const bool sound = row.line == 0 ? out.exitStatus == 0 : out.exitStatus == 1 && errors == std::vector<std::string>{expected};
        if (sound) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += "--- " + std::string(row.what) + " on the " + device + ":\n" + source + out.ResultText() + "\n";
    });
    EXPECT_EQ(failures, "");
}

} // namespace assembler_text_definitions_test
