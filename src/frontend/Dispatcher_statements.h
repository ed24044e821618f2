// The short statements that the dispatcher compiles itself: block words, interrupt control, END,
// STOP, LET and the like. Each has the StatementHandler signature of the statement table.
#pragma once

#include <string>

struct Compiler;

// ELSEIF, ENDIF, WEND, ENDSELECT, NEXT, UNTIL: nothing to compile; the statement loop stops at them
// and the handler of the enclosing block goes on from there.
void LeaveToEnclosingBlock(Compiler& c, const std::string& exitLabel);
// REM, or a comment after a label: nothing is compiled, and the comment ends the line unless a
// colon follows the word at once.
void CompileRem(Compiler& c, const std::string& exitLabel);
// INCLUDE: its file is already in the line store; the statement holds its quoted name and nothing more.
void CompileInclude(Compiler& c, const std::string& exitLabel);

// ELSE, or ELSE IF written as two words, which becomes ELSEIF for the statement loop.
void CompileElse(Compiler& c, const std::string& exitLabel);
// BREAK: a jump to the end of the enclosing loop or SELECT.
void CompileBreak(Compiler& c, const std::string& exitLabel);
// CASE and TCASE reach the dispatcher only outside a SELECT.
void CompileMisplacedCase(Compiler& c, const std::string& exitLabel);

// ENDM switches REMARKS back on; EXITM leaves an assembler macro early.
void CompileEndm(Compiler& c, const std::string& exitLabel);
void CompileExitm(Compiler& c, const std::string& exitLabel);

// ON INTERRUPT label, ON DEBUG label.
void CompileOn(Compiler& c, const std::string& exitLabel);
// ENABLE / DISABLE [INTERRUPT | INTERRUPTS | DEBUG].
void CompileEnable(Compiler& c, const std::string& exitLabel);
void CompileDisable(Compiler& c, const std::string& exitLabel);
// RESUME: the return from the polled interrupt handler.
void CompileResume(Compiler& c, const std::string& exitLabel);

// RESET_BANK: bank 0 selected explicitly. SET_BANK name: the variable's bank selected explicitly;
// a name the compiler does not know goes to the assembler's BANKSEL.
void CompileResetBank(Compiler& c, const std::string& exitLabel);
void CompileSetBank(Compiler& c, const std::string& exitLabel);

// END, END IF, END SELECT. END alone is the program's end: a loop that sleeps.
void CompileEnd(Compiler& c, const std::string& exitLabel);
// STOP: an endless loop that stays awake.
void CompileStop(Compiler& c, const std::string& exitLabel);
// PORTB_PULLUPS [=] ON|OFF: the weak pull-ups of port B.
void CompilePortbPullups(Compiler& c, const std::string& exitLabel);
// ALL_DIGITAL [=] ON|OFF: the analogue and comparator inputs of the ports off (digital) or on.
void CompileAllDigital(Compiler& c, const std::string& exitLabel);
// EXIT_DEBUG: back from the ON DEBUG handler to the statement after the hook (14-bit core).
void CompileExitDebug(Compiler& c, const std::string& exitLabel);
// USBINIT: the checks of the device and the declared USB files before the USB start-up code.
void CompileUsbInit(Compiler& c, const std::string& exitLabel);
// LET target = value.
void CompileLet(Compiler& c, const std::string& exitLabel);
