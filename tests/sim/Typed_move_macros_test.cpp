// The typed-move macros of the generated device includes (.tvm), run in gpsim: each move gives the
// value its two kinds name (widening with zeros, narrowing to the low bytes, a BIT as 0 or 1, a BIT
// destination taking bit 0), across RAM banks, and leaves bank 0 selected; the RETURN_ forms move
// into the destination the invocation's Variable lines name and keep the bank the code was in.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "SimHarness.h"
#include "TestSupport.h"

using namespace kxsim;

namespace {

// RAM bytes from an address, each variable of several bytes named by the naming rule (name, nameH,
// nameHH, nameHHH) as the compiler's equates name them.
std::string Block(unsigned address, std::initializer_list<std::pair<const char*, int>> variables) {
    // Suffixes in order of rising address, low byte first. The index is the byte's position within
    // the variable, so a size above 4 would read past the table.
    static const char* const kParts[] = {"", "H", "HH", "HHH"};
    // The address goes out in decimal, 0xA0 as "160", so the text has to follow a LIST line with
    // r=dec; under a hexadecimal radix the same digits would name another address.
    std::string text = "\tCBLOCK " + std::to_string(address) + "\n";
    // CBLOCK hands out consecutive addresses, so the order of the list is the memory layout. With
    // SRCB at 0x20, a SRCW of 2 bytes becomes SRCW at 0x21 and SRCWH at 0x22. Inserting or
    // resizing an entry shifts the ones after it.
    for (const auto& [name, bytes] : variables)
        for (int k = 0; k < bytes; ++k) text += "\t" + std::string(name) + kParts[k] + "\n";
    return text + "\tENDC\n";
}

// The build directory is joined without a separator, so it has to end in one. The line must come
// before the first move in the program, since the assembler needs a macro's definition before its
// use.
std::string Include(const std::string& device) { return "\t#include \"" + kxtest::BuildDir() + "INC/P" + device + ".tvm\"\n"; }

// Checks after a move that bank 0 is selected: a store through the bank-0 address of a byte lands
// in bank 0 only then.
const char* kBank0Probe14 = "\tmovlw 0x5A\n\tmovwf (PROBE0 & 0x7F)\n";

// Sources sit in bank 0 and destinations in banks 1 to 3, so the moves have to switch banks.
// Destinations whose result depends on cleared bytes or a single bit are first filled with the
// opposite value: R_BYTEWORD starts as 0xFFFF and must end as 0x00A5, which fails if the high byte
// is left alone.
TEST(TypedMoveMacros, MoveEveryKindAcrossTheBanksOfA14BitCore) {
    // Each block starts in a different 128-byte bank. PROBE1 falls at 0xAB, so its masked store
    // uses offset 0x2B; if a RETURN_ form left bank 0 selected, the store would hit the last byte
    // of SRCF and PROBE1 would not become 0xC3.
    const std::string ram =
        Block(0x20, {{"SRCB", 1}, {"SRCW", 2}, {"SRCD", 4}, {"FLAGS", 1}, {"SRCF", 4}, {"PROBE0", 1}})
        + Block(0xA0, {{"R_NUMBYTE", 1}, {"R_NUMBIT", 1}, {"R_BYTEDWORD", 4}, {"R_WORDWORD", 2}, {"R_WREGBYTE", 1},
                        {"R_DWORDBYTE", 1}, {"R_RETBIT", 1}, {"PROBE1", 1}})
        + Block(0x110, {{"R_NUMWORD", 2}, {"R_BYTEWORD", 2}, {"R_WORDDWORD", 4}, {"R_BITWORD", 2}, {"R_WREGWORD", 2},
                        {"R_RETWORD", 2}, {"R_FLOAT", 4}})
        + Block(0x190, {{"R_NUMDWORD", 4}, {"R_BYTEBYTE", 1}, {"R_BYTEBIT", 1}, {"R_EVENBIT", 1}, {"R_WORDBYTE", 1},
                        {"R_BITBYTE", 1}, {"R_BITBIT", 1}, {"R_WREGBIT", 1}, {"R_BYTEWREG", 1}, {"R_DWORDDWORD", 4},
                        {"R_DWORDWORD", 2}});
    // Narrowing keeps the remainder: 300 - 256 = 44. FLAGS is 4, an even value, so byte_bit clears
    // bit 6 of 0xFF and gives 0xBF, although the byte is not zero. ram_bank is an assembly-time
    // symbol that does not follow the bsf on RP0, so the two must be changed together before the
    // RETURN_ forms.
    const std::string program = R"(; device: 16F877A
; end: Finish
; cycles: 20000
; expect: R_NUMBYTE = 44
; expect: R_NUMWORD = 1000
; expect: R_NUMDWORD = 100000
; expect: R_NUMBIT = $F7
; expect: R_BYTEBYTE = $A5
; expect: R_BYTEWORD = $00A5
; expect: R_BYTEDWORD = $000000A5
; expect: R_BYTEBIT = $40
; expect: R_EVENBIT = $BF
; expect: R_WORDBYTE = $34
; expect: R_WORDWORD = $1234
; expect: R_WORDDWORD = $00001234
; expect: R_BITBYTE = 1
; expect: R_BITWORD = 0
; expect: R_BITBIT = $FD
; expect: R_WREGBYTE = 77
; expect: R_WREGWORD = 77
; expect: R_WREGBIT = $10
; expect: R_BYTEWREG = $A5
; expect: R_DWORDDWORD = $89ABCDEF
; expect: R_DWORDWORD = $CDEF
; expect: R_DWORDBYTE = $EF
; expect: R_FLOAT = $3F800000
; expect: R_RETWORD = $00A5
; expect: R_RETBIT = 4
; expect: PROBE0 = $5A
; expect: PROBE1 = $C3
	LIST p=16F877A, r=dec
)" + Include("16F877A") + R"(	__CONFIG _XT_OSC & _WDT_OFF & _LVP_OFF
ram_bank = 0
)" + ram + R"(	ORG 0
	num_byte 0xA5,SRCB
	num_word 0x1234,SRCW
	num_dword 0x89ABCDEF,SRCD
	num_byte 4,FLAGS
	num_dword 0x3F800000,SRCF
	num_dword 0xFFFFFFFF,R_BYTEDWORD
	num_word 0xFFFF,R_BYTEWORD
	num_dword 0xFFFFFFFF,R_WORDDWORD
	num_word 0xFFFF,R_BITWORD
	num_byte 0xFF,R_NUMBIT
	num_byte 0xFF,R_EVENBIT
	num_byte 0xFF,R_BITBIT
	num_byte 0,R_BYTEBIT
	num_byte 0,R_WREGBIT
	num_byte 0,R_RETBIT

	num_byte 300,R_NUMBYTE
	num_word 1000,R_NUMWORD
	num_dword 100000,R_NUMDWORD
	num_bit 0,R_NUMBIT,3
	byte_byte SRCB,R_BYTEBYTE
	byte_word SRCB,R_BYTEWORD
	byte_dword SRCB,R_BYTEDWORD
	byte_bit SRCB,R_BYTEBIT,6
	byte_bit FLAGS,R_EVENBIT,6
	word_byte SRCW,R_WORDBYTE
	word_word SRCW,R_WORDWORD
	word_dword SRCW,R_WORDDWORD
	bit_byte FLAGS,2,R_BITBYTE
	bit_word FLAGS,3,R_BITWORD
	bit_bit FLAGS,3,R_BITBIT,1
	num_wreg 77
	wreg_byte R_WREGBYTE
	num_wreg 77
	wreg_word R_WREGWORD
	num_wreg 3
	wreg_bit R_WREGBIT,4
	byte_wreg SRCB
	wreg_byte R_BYTEWREG
	dword_dword SRCD,R_DWORDDWORD
	dword_word SRCD,R_DWORDWORD
	dword_byte SRCD,R_DWORDBYTE
	float_float SRCF,R_FLOAT
)" + kBank0Probe14 + R"(
	; A RETURN_ form in code that has bank 1 selected: the value goes where the Variable lines say,
	; and bank 1 stays selected.
	bsf STATUS,RP0
ram_bank = 1
 Variable RETURN_TYPE=3,RETURN_VAR=R_RETWORD
	return_byte SRCB
 Variable RETURN_TYPE=1,RETURN_VAR=R_RETBIT,RETURN_BITNUM=2
	return_bit FLAGS,2
	movlw 0xC3
	movwf (PROBE1 & 0x7F)
	bcf STATUS,RP0
Finish	goto Finish
	END
)";
    // All moves share one run, so a move that strays into a neighbour's bytes can also upset
    // another move's expectation.
    const SimOutcome outcome = RunSimSource(program, SourceKind::Assembler, "typed14.asm");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// Besides the integer and bit moves, this covers float constants and conversions. The conversion
// routines are replaced by stubs with a distinct byte in each position, so a swapped or dropped
// byte shows: byte_float must give 0x332211A5, the source 0xA5 lowest and the stub's marks above
// it.
TEST(TypedMoveMacros, MoveEveryKindAcrossTheBanksOfA16BitCore) {
    // The first block lies in access RAM, which the stubs reach whatever bank is selected. PROBE0
    // is at 0x80, just above access RAM on this device, so its banked store depends on BSR being
    // 0. The other blocks are in banks 1, 2 and 5.
    const std::string ram =
        Block(0x00, {{"TVQ_AARG", 1}, {"TVQ_AARGH", 1}, {"TVQ_AARGHH", 1}, {"TVQ_AARGHHH", 1}, {"SRCB", 1},
                     {"SRCW", 2}, {"SRCD", 4}, {"FLAGS", 1}, {"SRCF", 4}, {"R_INTARG", 4}})
        + Block(0x80, {{"PROBE0", 1}})
        + Block(0x100, {{"R_NUMBYTE", 1}, {"R_NUMBIT", 1}, {"R_BYTEDWORD", 4}, {"R_WORDWORD", 2}, {"R_BITWORD", 2},
                        {"R_FLOATONE", 4}, {"R_FLOATNEG", 4}, {"R_FLOATZERO", 4}, {"R_FLOATBIG", 4}})
        + Block(0x200, {{"R_NUMWORD", 2}, {"R_BYTEWORD", 2}, {"R_WORDDWORD", 4}, {"R_WREGWORD", 2}, {"R_RETWORD", 2},
                        {"R_BYTEFLOAT", 4}, {"R_FLOATDWORD", 4}, {"R_FLOATWORD", 2}, {"R_FLOATBYTE", 1}, {"PROBE2", 1}})
        + Block(0x5A0, {{"R_NUMDWORD", 4}, {"R_BYTEBYTE", 1}, {"R_BYTEBIT", 1}, {"R_EVENBIT", 1}, {"R_BITBYTE", 1},
                        {"R_BITBIT", 1}, {"R_WREGBIT", 1}, {"R_DWORDDWORD", 4}, {"R_DWORDWORD", 2}});
    // Float constants hold the exponent in the lowest byte and the sign in the top bit of the
    // next: -1234 is -1.205 * 2^10, so 127 + 10 = 0x89, then 0x9A, 0x40, 0x00. The INT@3232 stub
    // returns its low byte in W and the higher ones in TVQ_AARGHH, TVQ_AARGH and TVQ_AARG, hence
    // 0x77665544, cut to 0x5544 and 0x44. The goto Start keeps reset from running into the stubs,
    // whose return would have no caller.
    const std::string program = R"(; device: 18F452
; end: Finish
; cycles: 20000
; expect: R_NUMBYTE = 44
; expect: R_NUMWORD = 1000
; expect: R_NUMDWORD = 100000
; expect: R_NUMBIT = $F7
; expect: R_BYTEBYTE = $A5
; expect: R_BYTEWORD = $00A5
; expect: R_BYTEDWORD = $000000A5
; expect: R_BYTEBIT = $40
; expect: R_EVENBIT = $BF
; expect: R_WORDWORD = $1234
; expect: R_WORDDWORD = $00001234
; expect: R_BITBYTE = 1
; expect: R_BITWORD = 0
; expect: R_BITBIT = $FD
; expect: R_WREGWORD = 77
; expect: R_WREGBIT = $10
; expect: R_DWORDDWORD = $89ABCDEF
; expect: R_DWORDWORD = $CDEF
; expect: R_FLOATONE = $0000007F
; expect: R_FLOATNEG = $00409A89
; expect: R_FLOATZERO = 0
; expect: R_FLOATBIG = $20BC3E99
; expect: R_BYTEFLOAT = $332211A5
; expect: R_FLOATDWORD = $77665544
; expect: R_FLOATWORD = $5544
; expect: R_FLOATBYTE = $44
; expect: R_INTARG = $0000807F
; expect: R_RETWORD = $00A5
; expect: PROBE0 = $5A
; expect: PROBE2 = $C3
	LIST p=18F452, r=dec
)" + Include("18F452") + R"(	CONFIG OSC=HS, WDT=OFF, LVP=OFF
ram_bank = 0
)" + ram + R"(	ORG 0
	goto Start
; Stand-ins for the library's conversions: FLO@0832U takes W into A's low byte and marks the rest,
; INT@3232 records A and answers with known bytes, so the macros' wiring shows in the results.
FLO@0832U
	movwf TVQ_AARG
	movlw 0x11
	movwf TVQ_AARGH
	movlw 0x22
	movwf TVQ_AARGHH
	movlw 0x33
	movwf TVQ_AARGHHH
	return
INT@3232
	movff TVQ_AARG,R_INTARG
	movff TVQ_AARGH,R_INTARG+1
	movff TVQ_AARGHH,R_INTARG+2
	movff TVQ_AARGHHH,R_INTARG+3
	movlw 0x77
	movwf TVQ_AARG
	movlw 0x66
	movwf TVQ_AARGH
	movlw 0x55
	movwf TVQ_AARGHH
	movlw 0x44
	return
Start
	num_byte 0xA5,SRCB
	num_word 0x1234,SRCW
	num_dword 0x89ABCDEF,SRCD
	num_byte 4,FLAGS
	num_dword 0x0000807F,SRCF
	num_dword 0xFFFFFFFF,R_BYTEDWORD
	num_word 0xFFFF,R_BYTEWORD
	num_dword 0xFFFFFFFF,R_WORDDWORD
	num_word 0xFFFF,R_BITWORD
	num_byte 0xFF,R_NUMBIT
	num_byte 0xFF,R_EVENBIT
	num_byte 0xFF,R_BITBIT
	num_dword 0xFFFFFFFF,R_FLOATZERO
	num_byte 0,R_BYTEBIT
	num_byte 0,R_WREGBIT

	num_byte 300,R_NUMBYTE
	num_word 1000,R_NUMWORD
	num_dword 100000,R_NUMDWORD
	num_bit 0,R_NUMBIT,3
	byte_byte SRCB,R_BYTEBYTE
	byte_word SRCB,R_BYTEWORD
	byte_dword SRCB,R_BYTEDWORD
	byte_bit SRCB,R_BYTEBIT,6
	byte_bit FLAGS,R_EVENBIT,6
	word_word SRCW,R_WORDWORD
	word_dword SRCW,R_WORDDWORD
	bit_byte FLAGS,2,R_BITBYTE
	bit_word FLAGS,3,R_BITWORD
	bit_bit FLAGS,3,R_BITBIT,1
	num_wreg 77
	wreg_word R_WREGWORD
	num_wreg 3
	wreg_bit R_WREGBIT,4
	dword_dword SRCD,R_DWORDDWORD
	dword_word SRCD,R_DWORDWORD
	num_float 1,R_FLOATONE
	num_float -1234,R_FLOATNEG
	num_float 0,R_FLOATZERO
	num_float 100000000,R_FLOATBIG
	byte_float SRCB,R_BYTEFLOAT
	float_dword SRCF,R_FLOATDWORD
	float_word SRCF,R_FLOATWORD
	float_byte SRCF,R_FLOATBYTE
	movlw 0x5A
	movwf PROBE0 & 0xFF, 1

	movlb 2
ram_bank = 2
 Variable RETURN_TYPE=3,RETURN_VAR=R_RETWORD
	return_byte SRCB
	movlw 0xC3
	movwf PROBE2 & 0xFF, 1
	movlb 0
Finish	bra Finish
	END
)";
    const SimOutcome outcome = RunSimSource(program, SourceKind::Assembler, "typed16.asm");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

} // namespace
