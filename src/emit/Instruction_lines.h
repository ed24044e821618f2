// The instruction line writer, the ground under every emitter: the mnemonic table, one counted
// line per instruction, and the skip rule. It knows nothing of RAM banks or code pages; a caller
// that needs a bank selected has selected it before it writes.
//
// A line is a tab, the mnemonic with a capital initial, and when there are operands a blank and the
// operands as the caller joined them. On the 16-bit core, which lacks Movfw, Rlf and Rrf, the line
// holds the core's own instruction that does the same (Movf reg,W, Rlcf, Rrcf), never the device
// include's macro of that name: see EmitInstructionLine for why. Lines are counted in every pass, kept or not, so the skip
// rule acts alike in passes 2, 3 and 4.
//
// Skips: the instruction after a skip (Btfsc, Btfss, Decfsz, Incfsz, Skpz ...) is the one it
// guards, so nothing may be placed between them. Lines that must come first (a bank change, a page
// selection) are moved ahead of the skip, or of the run of skips that ends with it. That is only
// sound when every skip of the run reads a register reachable from any bank: a skip on a banked
// register cannot guard an instruction in another bank. Which kind the skip reads is the caller's
// knowledge, passed in as bankFree when it writes the skip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct Compiler;

// Every instruction and STATUS pseudo-instruction the generators write, in the order of the
// mnemonic table.
enum class Pic : uint8_t {
    Addwf, Andwf, Comf, Decf, Decfsz, Incf, Incfsz, Iorwf, Movf, Rlf, Rrf, Subwf, Swapf, Xorwf,
    Addwfc, Subwfb, Subfwb, Infsnz,
    Clrf, Movwf, Setf, Mulwf, Tstfsz, Cpfseq, Cpfsgt, Cpfslt, Movff,
    Bcf, Bsf, Btfsc, Btfss, Btg,
    Addlw, Andlw, Iorlw, Movlw, Retlw, Sublw, Xorlw, Mullw, Movlb, Lfsr,
    Clrw, Clrwdt, Nop, Option, Retfie, Return, Tris,
    Goto, Bra, Bc, Bnc, Bz, Bnz,
    // Movf to W (the assembler's pseudo-instruction on the 12- and 14-bit cores, Movf reg,W on the
    // 16-bit core); the STATUS flag pseudo-instructions of the 14- and 16-bit cores.
    Movfw, Clrc, Setc, Clrdc, Setdc, Clrz, Setz, Skpc, Skpnc, Skpdc, Skpndc, Skpz, Skpnz,
    Count
};

// True when the next instruction runs only on one outcome of op.
bool IsSkip(Pic op);
// True when word, in any case, is the mnemonic of one of the rows: each assembles to at least one
// program word on the cores that take it.
bool IsInstructionMnemonic(std::string_view word);
// True when word, in any case, is the mnemonic of a row whose next instruction runs only on one
// outcome.
bool IsSkipMnemonic(std::string_view word);

// Writes op's line with its operands (none when empty). A skip is recorded; bankFree tells that it
// reads a register reachable from every bank (always so for STATUS), so that lines may later be
// moved ahead of it.
void WriteInstruction(Compiler& c, Pic op, std::string_view operands = {}, bool bankFree = true);
// A skip the program wrote itself as a whole line (its mnemonic statements): counted and recorded as
// WriteInstruction records a skip, so a jump or call that follows is written for the skip to cover.
void WriteSkipLine(Compiler& c, std::string_view text, bool bankFree);
// An instruction or assembler macro invocation that has no row of its own (Call, F@Call,
// set@page, Org ...): a tab, the word, a blank and the operand, with no bank selection. On the
// 16-bit core a macro of the device include that expands to one instruction (F@Call, F@Jump, Go@to)
// is written as that instruction: gpasm spends longer on each macro call the more calls came
// before it, so a long program would assemble in a time that grows with its square.
void EmitInstructionLine(Compiler& c, std::string_view word, std::string_view operand);

// True when the last line written is a skip, so the next instruction is the one it guards.
bool SkipIsPending(const Compiler& c);
// Reported by an emitter that would put more than one instruction under a skip.
void RefuseSequenceAfterSkip(Compiler& c, std::string_view what);
// Where the text stood before lines were written ahead of a pending skip.
struct WriteAheadMark {
    size_t firstLine = 0;
    uint64_t lines = 0;
    uint64_t instructions = 0;
};
WriteAheadMark MarkWriteAhead(const Compiler& c);
// Moves the lines written since the mark ahead of the pending skip.
void MoveAheadOfPendingSkip(Compiler& c, const WriteAheadMark& mark);
// Runs write; when a skip is pending, whatever it writes is moved ahead of the skip (or of the run
// of skips that ends with it), so the skip still guards the instruction that follows. Writing an
// instruction there is refused when the skip reads a banked register. A template, not a
// std::function: every RAM bank selection passes here.
template <typename Write>
void WriteAheadOfPendingSkip(Compiler& c, Write&& write) {
    if (!SkipIsPending(c)) return write();
    const WriteAheadMark mark = MarkWriteAhead(c);
    write();
    MoveAheadOfPendingSkip(c, mark);
}
// Per-pass reset: no skip pending.
void ForgetPendingSkip(Compiler& c);
