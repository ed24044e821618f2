// How deep the program's GOSUBs nest. The 12-bit core keeps its return addresses in a software
// stack in bank 0, where every byte is scarce: it gets as many entries as the program's GOSUBs can
// be open at once, up to the four the library's stack holds. The depth is read from the program's
// text as pass 1 saw it, before pass 2 declares a byte, so that every pass lays out the same stack.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

// The entries the software return stack holds at most.
constexpr uint32_t kGosubStackEntries = 4;

// Forgets the notes of an earlier compilation.
void ResetGosubNesting(Compiler& c);
// Pass 1: keeps the line for its flow (its first word, the words it names, the labels its GOSUBs
// call), which is read only on the 12-bit core.
void NoteGosubFlow(Compiler& c, std::string_view lineText);
// Pass 2, once the device is known, with every label of pass 1: on the 12-bit core, the stack
// entries the program's GOSUBs need. The kept lines are let go on every core.
void MeasureGosubNesting(Compiler& c);
// 12-bit core: the program's GOSUBs never nest, so the stack is the one byte S@ST. GOSUB writes its
// number there in line and the return stubs count it down in place: no pointer, no push routine,
// and RETURN is a jump to the stubs.
bool GosubKeepsOneEntry(const Compiler& c);
// GOSUB and RETURN on the 12-bit core: S@ST alone when the GOSUBs never nest; else PP4, the stack's
// entries and its pointer S@STP, which the pointer's start value and the pushes expect in this order
// at consecutive addresses.
void DeclareGosubStack(Compiler& c);
