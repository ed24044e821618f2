// DEVICE, the interrupt declarations, CONTEXT, CONFIG, ORG and SET_OSCCAL.
#include <gtest/gtest.h>

#include <algorithm>

#include "DeclarationRun.h"
#include "LineFixture.h"

using namespace kxtest;

namespace {

// The assembler lines of pass 4 without the source-line markers.
std::vector<std::string> CodeLines(const Compiler& c) {
    std::vector<std::string> lines;
    // The search respects case, so the two patterns drop different lines: the source markers
    // written with a small equ, and the definitions written with Equ. What is left keeps its
    // order, which lets the tests compare the whole output.
    for (const auto& line : c.out.asmlist)
        if (line.find(" equ $ ; in [") == std::string::npos && line.find(" Equ ") == std::string::npos) lines.push_back(line);
    return lines;
}

// The error texts, without the reminders and warnings.
std::vector<std::string> Errors(const Compiler& c) {
    // ErrorTexts takes a compiler, so this second one serves only to carry the filtered messages
    // to it.
    Compiler errorsOnly;
    // The memo holds reminders and errors together. Asking rfind for a match at position 0 tests
    // the start of the line, so a reminder that merely mentions an error is left out.
    for (const auto& line : c.msg.ErrorMemo)
        if (line.rfind("Error at Line [", 0) == 0) errorsOnly.msg.ErrorMemo.push_back(line);
    return ErrorTexts(errorsOnly);
}

// Searches the unfiltered memo, so it also finds the reminders that Errors drops.
bool HasMessage(const Compiler& c, const std::string& fragment) {
    return std::any_of(c.msg.ErrorMemo.begin(), c.msg.ErrorMemo.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

// The labels are those the run treats as defined in the program. HANDLER is there by default,
// while NOWHERE is not, and the refusals for a missing label depend on that.
Compiler RunProgram(const std::vector<std::string>& lines, const std::vector<std::string>& labels = {"HANDLER"}) {
    Compiler c;
    RunDeclarations(c, {lines, labels});
    return c;
}

// The first DEVICE chooses the device; a second naming another part is refused, so the program
// is never compiled, code above it included, for a part other than the one it first named.
TEST(DeviceDeclarations, TheFirstDeviceStatementChoosesTheDevice) {
    const Compiler c = RunProgram({"DEVICE 16F628A", "DEVICE = 16F877A"});
    EXPECT_EQ(c.device.DeviceName, "16F628A");
    EXPECT_EQ(c.device.DeviceNameCopy, "16F628A");
    EXPECT_FALSE(c.device.DeviceStatementMissing);
    EXPECT_TRUE(c.device.DeviceLoaded);
    // The RAM size shows which device's data is loaded: 224 bytes belong to the 16F628A, while the
    // 16F877A has 368.
    EXPECT_EQ(c.device.AvailableRam, 224u);
    EXPECT_EQ(Errors(c), std::vector<std::string>{"DEVICE 16F877A: the program's device is the 16F628A of line 1, and a program names one device"});
}

TEST(DeviceDeclarations, HardwareInterruptOnTheSixteenBitCoreIsTheHighPriorityVector) {
    const Compiler c = RunProgram({"DEVICE 18F452", "ON_INTERRUPT GOTO HANDLER"});
    EXPECT_EQ(Errors(c), std::vector<std::string>{});
    EXPECT_TRUE(c.drv.HardwareInterruptUsed);
    // The handler is recorded twice, under the general interrupt label and under the high priority
    // vector, and both have to agree.
    EXPECT_EQ(c.decl.InterruptHandlerLabel, "HANDLER");
    EXPECT_TRUE(c.decl.HighPriorityVector.declared);
    EXPECT_EQ(c.decl.HighPriorityVector.label, "HANDLER");
}

TEST(DeviceDeclarations, LowPriorityInterrupt) {
    // GOTO before the label is optional; the high priority test writes it and this one does not.
    const Compiler c = RunProgram({"DEVICE 18F452", "ON_LOW_INTERRUPT HANDLER"});
    EXPECT_EQ(Errors(c), std::vector<std::string>{});
    EXPECT_TRUE(c.decl.LowPriorityVector.declared);
    EXPECT_EQ(c.decl.LowPriorityVector.label, "HANDLER");
}

struct DeviceRefusalCase {
    std::vector<std::string> lines;
    std::string error;
};

TEST(DeviceDeclarations, Refusals) {
    // Each row names its own device, because the same statement is refused for different reasons
    // on different cores. In the row ending in ON_INTERRUPT GOTO the word GOTO is taken as the
    // optional keyword, which leaves no label. In the row with two CONFIG lines the first is
    // accepted and only the second refused.
    const std::vector<DeviceRefusalCase> cases = {
        {{"DEVICE 12F508", "ON_INTERRUPT HANDLER"}, "INTERRUPTS not supported with 12-bit core devices"},
        {{"DEVICE 12F508", "ON_LOW_INTERRUPT HANDLER"}, "LOW PRIORITY INTERRUPTS not supported with 12-bit core devices"},
        {{"DEVICE 16F877A", "ON_LOW_INTERRUPT HANDLER"}, "LOW PRIORITY INTERRUPTS not supported on 14-bit core devices"},
        {{"DEVICE 18F452", "ON_LOW_INTERRUPT NOWHERE"}, "Label 'NOWHERE' not found"},
        {{"DEVICE 16F877A", "ON_INTERRUPT GOTO"}, "LABEL Missing"},
        {{"DEVICE 12F508", "ON_SOFTWARE_INTERRUPT HANDLER"}, "INTERRUPTS not supported with 12-bit core devices"},
        {{"DEVICE 16F877A", "ON DEBUG GOTO NOWHERE"}, "Label 'NOWHERE' not found"},
        {{"DEVICE 16F877A", "CONTEXT"}, "SAVE or RESTORE Missing"},
        {{"DEVICE 16F628A", "CONFIG _XT_OSCC, WDT_OFF"}, "Invalid Fuse setting [ _XT_OSCC ]"},
        {{"DEVICE 16F628A", "DIM CNT AS BYTE", "CONFIG _XT_OSC, CNT"}, "Invalid Fuse setting [ CNT ]"},
        {{"DEVICE 16F628A", "CONFIG _XT_OSC", "CONFIG WDT_OFF"}, "CONFIG directive already used in program. Only one iteration allowed"},
        {{"DEVICE 16F628A", "CONFIG _XT_OSC WDT_OFF"}, "Comma missing, or command terminated incorrectly"},
        {{"DEVICE 18F452", "CONFIG XT_OSC"}, "CONFIG command not supported with 16-bit core devices"},
        // Names the device does not define as fuses: another part's fuse, a register.
        {{"DEVICE 16F88", "CONFIG HS_OSC, BOR4V_BOR21V"}, "Invalid Fuse setting [ BOR4V_BOR21V ]"},
        {{"DEVICE 16F88", "CONFIG HS_OSC, PORTA"}, "Invalid Fuse setting [ PORTA ]"},
        {{"DEVICE 16F628A", "CONFIG _XT_OSC, TRISB"}, "Invalid Fuse setting [ TRISB ]"},
        // With two configuration words a number cannot say which one it sets.
        {{"DEVICE 16F887", "CONFIG HS_OSC, $3EFF"},
         "CONFIG item [ $3EFF ] is a number, which cannot say which configuration word of the 16F887 it sets. Use the fuse names"},
        {{"DEVICE 16F84A", "SET_OSCCAL"}, "No on-board oscillator on this device"},
    };
    for (const auto& t : cases) {
        const Compiler c = RunProgram(t.lines);
        // The complete list is compared, so a refusal that sets off a second error fails the test
        // too.
        EXPECT_EQ(Errors(c), std::vector<std::string>{t.error}) << t.lines.back();
    }
}

TEST(DeviceDeclarations, SoftwareInterruptWritesItsPollRoutineOnce) {
    struct Case {
        std::string device;
        // The jumps depend on the device. The 16F628A has a single program page, so a plain Goto
        // reaches everything. The 16F877A has four and uses F@Jump. On the 18F452 the short Bra is
        // enough to step over the routine, while the handler may be anywhere and gets a Goto.
        std::string jump;    // to the label after the routine
        std::string handler; // to the handler
    };
    for (const Case& t : {Case{"16F628A", "\tGoto INT@LBL2", "\tGoto HANDLER"}, Case{"16F877A", "\tF@Jump INT@LBL2", "\tF@Jump HANDLER"},
                          Case{"18F452", "\tBra INT@LBL2", "\tGoto HANDLER"}}) {
        const Compiler c = RunProgram({"DEVICE " + t.device, "ON_SOFTWARE_INTERRUPT GOTO HANDLER", "ON INTERRUPT HANDLER"});
        EXPECT_EQ(Errors(c), std::vector<std::string>{}) << t.device;
        // The program sets INTCON bit 7 and jumps over the routine so as not to run into it.
        // Inside, Btfsc skips the next instruction when the bit is clear: with the bit set the
        // routine returns, and with the bit cleared it passes over Return and goes to the handler.
        // The second declaration adds no line, so the list holds the routine once.
        const std::vector<std::string> expected = {"\tBsf INTCON,7", t.jump, "INT@LBL1", "\tBtfsc INTCON,7", "\tReturn", t.handler, "INT@LBL2"};
        EXPECT_EQ(CodeLines(c), expected) << t.device;
        EXPECT_TRUE(c.decl.soft.declared);
        EXPECT_TRUE(c.decl.soft.enabled);
        // The label kept here is the entry of the poll routine, not the user's handler.
        EXPECT_EQ(c.decl.soft.label, "INT@LBL1");
    }
}

TEST(DeviceDeclarations, OnDebugDeclaresItsReturnAddressBytes) {
    const Compiler c = RunProgram({"DEVICE 16F877A", "ON DEBUG GOTO HANDLER"});
    EXPECT_EQ(Errors(c), std::vector<std::string>{});
    EXPECT_EQ(c.decl.debug.label, "HANDLER");
    // These two checks use ASSERT so that the test stops on a missing row before the pointer is
    // dereferenced below.
    ASSERT_NE(FindRow(c, "DBG#ADDR"), nullptr);
    ASSERT_NE(FindRow(c, "DBG#ADDRH"), nullptr);
    EXPECT_EQ(FindRow(c, "DBG#ADDR")->Kind, KindSystemVariable);
}

TEST(DeviceDeclarations, ContextWithoutAHardwareInterruptWritesNothing) {
    // The 18F452 is chosen because CONTEXT does write code there once a handler is declared, so
    // the empty output comes from the missing interrupt and not from the core.
    const Compiler c = RunProgram({"DEVICE 18F452", "CONTEXT SAVE", "CONTEXT RESTORE"});
    EXPECT_EQ(CodeLines(c), std::vector<std::string>{});
    EXPECT_EQ(FindRow(c, "WSAVE"), nullptr);
}

TEST(DeviceDeclarations, ContextRestoreOnTheFourteenBitCore) {
    // Movfw changes the zero flag, so STATUS is restored after every other Movfw. W then comes
    // back through two Swapf instructions, which touch no flags: a saved $12 becomes $21 in place,
    // and the second swap puts $12 into W. Retfie has to be last.
    const std::vector<std::string> tail = {"\tMovfw SSAVE", "\tMovwf STATUS", "\tSwapf WSAVE,F", "\tSwapf WSAVE,W", "\tRetfie"};
    std::vector<std::string> onePage = {"\tMovfw FSRSAVE", "\tMovwf FSR"};
    onePage.insert(onePage.end(), tail.begin(), tail.end());
    // PCLATH selects the program page, so it is restored only on the part with more than one page.
    std::vector<std::string> fourPages = {"\tMovfw FSRSAVE", "\tMovwf FSR", "\tMovfw PSAVE", "\tMovwf PCLATH"};
    fourPages.insert(fourPages.end(), tail.begin(), tail.end());
    EXPECT_EQ(CodeLines(RunProgram({"DEVICE 16F628A", "ON_INTERRUPT HANDLER", "CONTEXT RESTORE"})), onePage);
    EXPECT_EQ(CodeLines(RunProgram({"DEVICE 16F877A", "ON_INTERRUPT HANDLER", "CONTEXT RESTORE"})), fourPages);
}

TEST(DeviceDeclarations, ContextSaveOnTheFourteenBitCoreIsAReminder) {
    const Compiler c = RunProgram({"DEVICE 16F877A", "ON_INTERRUPT HANDLER", "CONTEXT SAVE"});
    EXPECT_EQ(CodeLines(c), std::vector<std::string>{});
    EXPECT_TRUE(HasMessage(c, "Reminder! Line [3]\tIn file [PROG.BAS]\t\t*** CONTEXT saving is automatic on 14-bit core devices. "
                              "Command ignored! ***"));
}

TEST(DeviceDeclarations, ContextSaveAndRestoreOnTheSixteenBitCore) {
    const Compiler c = RunProgram({"DEVICE 18F452", "ON_INTERRUPT HANDLER", "CONTEXT SAVE", "CONTEXT RESTORE"});
    // The first five instructions save and the rest restore. Movff copies without using W or
    // changing flags, so STATUS can be saved before W. On the way back Movf WSAVE,W alters the
    // flags, so STATUS has to be restored after it, directly before Retfie.
    const std::vector<std::string> expected = {"\tMovff STATUS,SSAVE",    "\tMovwf WSAVE",         "\tMovff BSR,BSRSAVE",
                                               "\tMovff FSR0L,FSR0SAVE",  "\tMovff FSR0H,FSR0SAVEH", "\tMovff FSR0SAVE,FSR0L",
                                               "\tMovff FSR0SAVEH,FSR0H", "\tMovff BSRSAVE,BSR",    "\tMovf WSAVE,W",
                                               "\tMovff SSAVE,STATUS",    "\tRetfie"};
    EXPECT_EQ(CodeLines(c), expected);
    // The save area must lie in the access bank because Movwf WSAVE runs while BSR still holds
    // whatever bank the interrupted code had selected. In another bank, W would be written to an
    // address that depends on that code.
    for (const char* name : {"WSAVE", "SSAVE", "BSRSAVE", "FSR0SAVE", "FSR0SAVEH"}) {
        ASSERT_NE(FindRow(c, name), nullptr) << name;
        EXPECT_EQ(FindRow(c, name)->Kind, KindSystemVariable) << name;
        EXPECT_LE(FindRow(c, name)->Value, c.device.AccessBankEnd) << name << " must be reachable without BSR";
    }
}

struct FuseCase {
    std::vector<std::string> lines;
    // Compared exactly, including the leading tab and the blank at the end.
    std::string fuseLine;
    bool watchdog;
};

TEST(DeviceDeclarations, ConfigBuildsTheFuseLine) {
    // The items are joined with & in the order given, without blanks or the optional equals sign.
    // Numbers are written in decimal: $3F72 is 16242, and the constant FUSES is replaced by its
    // value, $3FF1 or 16369. The symbol OSC keeps its own name. Only a fuse name changes the
    // watchdog setting; a plain number leaves the declared one as it was.
    const std::vector<FuseCase> cases = {
        {{"CONFIG _XT_OSC, WDT_OFF"}, "\t__CONFIG _XT_OSC&WDT_OFF ", false},
        {{"CONFIG = XT_OSC, _WDT_ON, _CP_OFF"}, "\t__CONFIG XT_OSC&_WDT_ON&_CP_OFF ", true},
        {{"CONFIG $3F72"}, "\t__CONFIG 16242 ", true},
        {{"FUSES CON $3FF1", "CONFIG FUSES"}, "\t__CONFIG 16369 ", true},
        {{"SYMBOL OSC = _HS_OSC", "CONFIG OSC, _WDT_OFF"}, "\t__CONFIG OSC&_WDT_OFF ", false},
    };
    for (const auto& t : cases) {
        // With the watchdog declared on, WDT_OFF among the fuses switches it off.
        std::vector<std::string> lines = {"DEVICE 16F628A", "WATCHDOG ON"};
        lines.insert(lines.end(), t.lines.begin(), t.lines.end());
        const Compiler c = RunProgram(lines);
        EXPECT_EQ(Errors(c), std::vector<std::string>{}) << t.fuseLine;
        EXPECT_TRUE(c.decl.config.used);
        EXPECT_EQ(c.decl.config.line, t.fuseLine);
        EXPECT_EQ(c.set.WatchdogEnabled, t.watchdog) << t.fuseLine;
        // The reminder appears for a correct CONFIG as well, so the memo is not empty here and the
        // errors have to be filtered out of it.
        EXPECT_TRUE(HasMessage(c, "Ensure that all fuses are placed in the CONFIG list, as PICmicros have differing default settings"));
    }
}

TEST(DeviceDeclarations, OrgWritesTheAddressAndLeavesTheColonToTheStatementLoop) {
    // The address may be an expression, worked out before it is written: 2 * 4 gives 8. ORG stops
    // at the colon, and the statement after it is handled separately, where $10 becomes 16.
    const Compiler c = RunProgram({"DEVICE 16F628A", "ORG 4", "ORG 2 * 4 : ORG $10"});
    EXPECT_EQ(CodeLines(c), (std::vector<std::string>{"\tOrg 4", "\tOrg 8", "\tOrg 16"}));
}

TEST(DeviceDeclarations, OscillatorCalibrationBySizeOfProgramMemory) {
    // The 12F508 has 512 words of program memory, so an explicit value sets the flag for that size
    // and leaves the larger one alone.
    const Compiler twelve = RunProgram({"DEVICE 12F508", "SET_OSCCAL $C4"});
    EXPECT_TRUE(twelve.decl.osccal.used);
    EXPECT_EQ(twelve.decl.osccal.value, 0xC4u);
    EXPECT_TRUE(twelve.decl.osccal.for512);
    EXPECT_FALSE(twelve.decl.osccal.for1024);
    const Compiler noValue = RunProgram({"DEVICE 12F508", "SET_OSCCAL"});
    EXPECT_TRUE(noValue.decl.osccal.used);
    // Same device, but without a value the statement is only marked as used and the size flag
    // stays off.
    EXPECT_FALSE(noValue.decl.osccal.for512);
    // The 12F675 has 1024 words. Here the size flag is set even though no value is given, unlike
    // on the 12F508.
    const Compiler fourteen = RunProgram({"DEVICE 12F675", "SET_OSCCAL"});
    EXPECT_TRUE(fourteen.decl.osccal.for1024);
    EXPECT_FALSE(fourteen.decl.osccal.for2048);
}

} // namespace
