// State of the condition compiler between the relations of one condition.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct ConditionState {
    // Single-line IFs whose statements are being compiled: a statement there runs only when the
    // condition holds, though it stands at the outermost level of the program.
    uint32_t SingleLineIfDepth = 0;
    // "-" when the last number the condition scanner read was written with a minus sign; the
    // number itself reaches the comparison as its magnitude.
    char NegativeLiteralFlag = ' ';
    // The operands of the relation being read: index 1 is the left, 2 the right.
    uint32_t RelationOperandIndex = 1;
    std::array<std::string, 3> RelationOperandNames{" ", " ", " "};

    // The condition scanner: the current token (a name, a number's text or one character), the
    // look-ahead character (LinePos stands one past it) and the position an operand is re-read from.
    std::string ConditionToken;
    char ConditionLook = '\0';
    uint32_t ConditionMark = 0;
    uint32_t ConditionTokenStart = 0; // where ConditionToken begins on the line
    // The type letters of the relation's operands (slots 1 and 2): B, W, D, F, T or C.
    std::array<std::string, 3> RelationTypeLetters{"", "", ""};
    // Per operand slot: the constant was written with a minus sign. The relation hands the sign of
    // its own constant to the comparison through NegativeLiteralFlag.
    std::array<bool, 3> RelationOperandNegative{false, false, false};
    std::string RelationOperator;
    std::string CurrentComparisonCode;
    uint32_t RelationCount = 0;    // relational operators met so far in the condition
    uint32_t ConditionHasNot = 0;  // 1 when a NOT governs a relation of the condition
    // The condition is relations joined by AND alone, each of which jumps to the false label itself,
    // or by OR alone: then each relation an OR follows jumps to this label, placed after the last
    // relation, when it holds, and the last one jumps to the false label when it fails.
    bool ConjunctionJumps = false;
    std::string DisjunctionTrueLabel;
    // A single-line IF whose only statement is a jump asks for its label here before the condition:
    // a condition that can jump then ends by jumping to it when it holds (empty when it could not:
    // the IF compiles its jump as a statement).
    std::string JumpWhenTrue;
    // The relation being compiled is the opposite of the one written (it jumps when the written one
    // holds): reminders speak of the written one.
    bool RelationOpposite = false;
    uint32_t ConditionTempBase = 0; // TempVarDepth when the condition began
    // The next free truth slot SP#P<n>; every condition starts at 9.
    uint32_t TruthStackIndex = 7;
    // The TypeCode a cast word gives the left operand of a relation, 255 for none.
    uint8_t ConditionCastType = 255;
    // What the operand pre-scan counted for the operand about to be compiled.
    uint32_t FactorOperandCount = 0;
    // The expression operand about to be compiled is compared with a DWORD, a FLOAT or a constant
    // beyond 16 bits: it is worked in 32 bits.
    bool RelationOtherSideWide = false;
};
