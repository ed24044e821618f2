// What an interrupt handler changes that the code it interrupts may be holding: the compiler's work
// bytes (the library's PP0.., the expression temporaries, the float accumulators, the element
// routines' bytes) and the registers that compiled code keeps values in across instructions
// (PCLATH, FSR, the table pointer and latch, PROD). The code the handler interrupted may stand in the
// middle of a division, a table read or an element store that uses the same bytes, so the handler's
// context save keeps a copy of each one its code or the routines it calls can change, and its
// CONTEXT RESTORE puts them back.
//
// The handler's code is found by following its control flow, not its lines: the program is recorded
// in stretches from label to label (and a macro's body as a stretch of its own), each with every
// work byte or such register its instructions name, the bytes of the library routines requested
// there (Routine_work_bytes) and the registers the library uses, and where control goes from it
// (the jumps and BRANCH targets, the label it runs on into, the macros it expands). A handler's code
// is every stretch its label reaches: a second part after its first CONTEXT RESTORE reached by a
// GOTO, the pieces of a BRANCH, the bodies of the macros it calls and of the macros those call.
// A GOSUB or CALL out of the handler, a jump into code the main program runs, and assembler inside
// it change what the compiler does not keep: they are warned about.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/LibraryRequestState.h"

struct Compiler;
enum class ImplicitWrite : uint8_t;

// At the start of a pass: the stretches the pass before recorded make what the saves are written
// from. The passes up to the first that compiles the statements start with nothing found. The
// listeners to the code emit writes are installed here (ListenToEmittedCode).
void StartHandlerWorkPass(Compiler& c);
// A hardware handler is declared: the program's code is recorded from here on, and in every later
// pass from its start.
void NoteHandlerDeclared(Compiler& c);
// At each label the program places: a stretch of its own, which the stretch before runs on into
// unless control stopped there. handler: the handler whose label it is, or -1.
void StartLabelStretch(Compiler& c, const std::string& label, int handler);
// A macro's body: a stretch of its own, run where the macro is called. Returns the stretch the
// definition stands in, which EndMacroStretch makes current again after the body.
size_t StartMacroStretch(Compiler& c, const std::string& name);
void EndMacroStretch(Compiler& c, size_t outer);
// A call of the macro: its body runs here.
void NoteMacroExpansion(Compiler& c, const std::string& name);
// A label that control may go to from here (GOTO, IF ... THEN label, BRANCH, a time-out label...).
void NoteJumpTarget(Compiler& c, const std::string& label);
// FindJumpLabelName for a label control may go to from the statement, noted as NoteJumpTarget notes
// it: an interrupt handler's code follows the jump there.
bool FindJumpLabel(Compiler& c, int mode, std::string& name);
// While it lives, the labels noted are called (GOSUB, CALL): control comes back after them.
class SubroutineCallScope {
public:
    explicit SubroutineCallScope(Compiler& c);
    ~SubroutineCallScope();
    SubroutineCallScope(const SubroutineCallScope&) = delete;
    SubroutineCallScope& operator=(const SubroutineCallScope&) = delete;

private:
    Compiler& c_;
};
// A GOTO, RETURN, END or CONTEXT RESTORE: control does not run on past it when it stands outside
// every condition and block.
void NoteFlowStops(Compiler& c);
// The moves of CONTEXT SAVE and RESTORE are no work of the handler.
void PauseHandlerRecording(Compiler& c, bool paused);
// The instructions being compiled are recorded.
bool HandlerWorkRecorded(const Compiler& c);
// A name an instruction of the handler addresses; kept when it is a work byte or a held register.
void NoteHandlerRegister(Compiler& c, std::string_view name);
// An instruction written, with its operand text: while the instructions are recorded, the
// registers it names, and those it changes without naming them (the product of a multiply, the FSR
// that Lfsr loads or an indirect access moves).
void NoteHandlerInstruction(Compiler& c, ImplicitWrite also, std::string_view operands);
// A library routine requested in the handler: the registers the library's routines use.
void NoteHandlerLibraryCall(Compiler& c);
// A library routine requested in the handler: the peripheral registers it changes that the main
// program may be holding values in (the EEPROM's address, data and selection, the converter's
// channel and result).
void NoteHandlerRoutine(Compiler& c, bool LibraryRequests::*routine);
// A handler's code requested the routine (in the pass before).
bool HandlerCallsRoutine(const Compiler& c, bool LibraryRequests::*routine);
// The bits of a kept register that its restore puts back: all of them but for EECON1, whose RD and
// WR would start an operation.
uint8_t HandlerRestoreMask(std::string_view name);
// A GOSUB, CALL or assembler in a handler's code: warned at its line. what names the statement,
// doer the code whose changes the compiler cannot see.
void WarnUnseenHandlerCode(Compiler& c, std::string_view what, std::string_view doer);

// The bytes the context save of the handler keeps beyond W, STATUS, BSR and the FSR and PCLATH
// that the fixed save keeps already, in the order of the save; the restore goes in reverse.
std::vector<std::string> HandlerSavedBytes(const Compiler& c, int handler);
// The byte the handler keeps name's value in.
std::string HandlerSaveByteName(std::string_view name, int handler);
// Declares the save bytes of what the pass before found the handler's code to change (what this pass
// finds beyond that is declared where it is found): they need RAM before the variables are placed
// for the pass that writes the code.
void DeclareHandlerSaveBytes(Compiler& c, int handler);
// After the last pass: its handlers changed nothing that the saves written from the pass before
// miss; otherwise an internal error, since the code would go wrong.
void CheckHandlerBytesSettled(Compiler& c);
