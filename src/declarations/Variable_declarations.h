// Declarations of variables, arrays, aliases and constants: the statements DIM, SYMBOL and the
// name VAR type / name CON value forms, and the declarers they call, which enter the rows into the
// symbol table with provisional addresses from NextRamAddress (ArrangeVariables gives the final
// ones).
#pragma once

#include <cstdint>
#include <string>

struct Compiler;

// Statement handlers, called with the cursor after the statement word.
void CompileDim(Compiler& c); // not dispatched in pass 4, which keeps the table of pass 3
// The VAR and CON forms; `name` is the statement's first word, `keyword` "VAR" or "CON", which
// the cursor has not passed yet.
void CompileVarConDeclaration(Compiler& c, const std::string& name, const std::string& keyword);
void CompileSymbol(Compiler& c);

// Declarers. Each refuses a name that is already a symbol (and, where the declaration names an
// address or value, a name that is a label). The scalar declarers read an AT address, NO_LIST or
// SYSTEM after the type word; the array declarers an AT address and NON_BANKED.
void DeclareByteVariable(Compiler& c, const std::string& name);
void DeclareWordVariable(Compiler& c, const std::string& name);
void DeclareDwordVariable(Compiler& c, const std::string& name);
void DeclareFloatVariable(Compiler& c, const std::string& name);
void DeclareBitVariable(Compiler& c, const std::string& name);
void DeclareByteArray(Compiler& c, const std::string& name, uint32_t count);
void DeclareWordArray(Compiler& c, const std::string& name, uint32_t count);
// A constant from its decimal text; a floating-point constant keeps its text and gets the three
// lower bytes of its encoding as byte parts. NO_LIST may follow.
void DeclareConstant(Compiler& c, const std::string& name, const std::string& valueText, bool floating);
// An alias of a variable (with its byte parts), a register, a constant or a label.
void DeclareAlias(Compiler& c, const std::string& name, const std::string& target);
// An alias of one bit (0 to 31) of a variable; bits above 7 select the higher bytes.
void DeclareBitAlias(Compiler& c, const std::string& name, const std::string& target, const std::string& bitText);
// An alias of a part of a variable (WORD, DWORD, FLOAT, LOWBYTE/BYTE0, HIGHBYTE/BYTE1, BYTE2, BYTE3,
// LOWWORD/WORD0, HIGHWORD/WORD1), or of the bit that a named constant gives.
void DeclareCastAlias(Compiler& c, const std::string& name, const std::string& target, const std::string& part);

// The element-count limits of arrays.
constexpr uint32_t kMaxByteArrayElements = 256;
constexpr uint32_t kMaxWordArrayElements = 128;
