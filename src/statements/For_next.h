// Counted loops: FOR variable = start TO limit [STEP [-]step] ... NEXT [variable].
//
// Layout of one loop: the start value and the limit are computed (a computed limit into a variable
// of the loop's own, which no subroutine the body calls can share), the start is moved into the
// loop variable, the loop-top label fr@lb n is posted, the exit test jumps to nx@lb n+1 when the
// variable has passed the limit, then come the body and the NEXT code, which adds (or subtracts)
// the step and jumps back to the top only while the variable did not leave its range; a step that
// carries out of (or borrows from) the variable ends the loop, so a loop up to the largest value of
// its type still ends.
//
// BYTE and WORD loop variables count unsigned; a DWORD counts signed, as DWORD comparisons do: its
// NEXT ends the loop when the step overflows the signed range. A step's value is its magnitude (the
// direction comes from the "-" after STEP alone).
#pragma once

#include <cstdint>
#include <string>

struct Compiler;

// The FOR statement: the whole loop up to and including its NEXT. On return StatementWord is empty,
// or holds a closing word that belongs to an enclosing block. exitLabel is the enclosing block's
// BREAK label, handed to statements that follow the NEXT on its line.
void CompileForNext(Compiler& c, const std::string& exitLabel);

// The limit after TO, as the exit test reads it.
struct ForLimit {
    std::string ForLimitName; // a variable or temporary, or a constant's decimal text
    uint8_t ForLimitKind = 0; // TypeCode: 0, 1, 4, 11 usable; 13, 22 refused by the caller (a BIT arrives as a BYTE)
    bool failed = false;      // an error was reported
};
// Parses the limit at the cursor for a loop variable of TypeCode loopKind, emitting what a computed
// limit needs (into a variable of its own, see TakeHeldVariable).
ForLimit CompileForLimit(Compiler& c, uint8_t loopKind);

enum class StepDirection : uint8_t { Up, Down };

// The NEXT code: the source-line marker of the NEXT line, the optional variable name after NEXT
// (refused unless it names loopVar), the step of the loop variable with the jump back to topLabel,
// and the exit label. step is a variable name or a constant's decimal text, stepKind its TypeCode
// (0, 1, 4 or 11).
// The variable the NEXT of a refused FOR may name, read and looked up (any declared name, since the
// loop has no variable to match); false after refusing a macro call there.
bool ReadNextOperand(Compiler& c);
void EmitNextStep(Compiler& c, const std::string& step, uint8_t stepKind, StepDirection direction,
                  const std::string& loopVar, uint8_t loopKind, const std::string& exitLabel, const std::string& topLabel);
