/*
 * Builds the assembler macro text for one core as a single string: the core's own block of typed
 * moves first, then the shared RETURN_ block appended to it. The RETURN_ block is a template whose
 * conversions between FLOAT and integers are {NAME} holes, filled with an error line on the 14-bit
 * core and with guarded library conversions on the 16-bit core. The RETURN_ macros invoke the
 * typed moves by name and end with tm@bankr, so each core block has to define those names with the
 * same parameters. The choice by RETURN_TYPE is made while assembling, so an invocation emits code
 * just for the matching kind.
 */
#include "Typed_move_macros.h"

#include <utility>
#include <vector>

namespace {

// Shared by both cores: the RETURN_ forms return a macro's value into the destination that the
// invocation's Variable lines name (RETURN_TYPE 1 BIT, 2 BYTE, 3 WORD, 4 DWORD, 5 FLOAT; RETURN_VAR,
// RETURN_BITNUM), through the typed move of the matching kinds. {FLOAT_OUT} stands for what a
// FLOAT destination takes on the core.
constexpr const char* kReturnMacros = R"(; RETURN_ forms: the value into the destination of the macro invocation, as the Variable lines
; RETURN_TYPE, RETURN_VAR and RETURN_BITNUM name it; the RAM bank in force before stays selected
return_wreg	macro
	if RETURN_TYPE == 1
	wreg_bit RETURN_VAR,RETURN_BITNUM
	endif
	if RETURN_TYPE == 2
	wreg_byte RETURN_VAR
	endif
	if RETURN_TYPE == 3
	wreg_word RETURN_VAR
	endif
	if RETURN_TYPE == 4
	wreg_dword RETURN_VAR
	endif
	if RETURN_TYPE == 5
{WREG_FLOAT}
	endif
	tm@bankr
	endm
return_bit	macro varin,bitin
	if RETURN_TYPE == 1
	bit_bit varin,bitin,RETURN_VAR,RETURN_BITNUM
	endif
	if RETURN_TYPE == 2
	bit_byte varin,bitin,RETURN_VAR
	endif
	if RETURN_TYPE == 3
	bit_word varin,bitin,RETURN_VAR
	endif
	if RETURN_TYPE == 4
	bit_dword varin,bitin,RETURN_VAR
	endif
	if RETURN_TYPE == 5
{BIT_FLOAT}
	endif
	tm@bankr
	endm
return_byte	macro bytein
	if RETURN_TYPE == 1
	byte_bit bytein,RETURN_VAR,RETURN_BITNUM
	endif
	if RETURN_TYPE == 2
	byte_byte bytein,RETURN_VAR
	endif
	if RETURN_TYPE == 3
	byte_word bytein,RETURN_VAR
	endif
	if RETURN_TYPE == 4
	byte_dword bytein,RETURN_VAR
	endif
	if RETURN_TYPE == 5
{BYTE_FLOAT}
	endif
	tm@bankr
	endm
return_word	macro wordin
	if RETURN_TYPE == 1
	word_bit wordin,RETURN_VAR,RETURN_BITNUM
	endif
	if RETURN_TYPE == 2
	word_byte wordin,RETURN_VAR
	endif
	if RETURN_TYPE == 3
	word_word wordin,RETURN_VAR
	endif
	if RETURN_TYPE == 4
	word_dword wordin,RETURN_VAR
	endif
	if RETURN_TYPE == 5
{WORD_FLOAT}
	endif
	tm@bankr
	endm
return_dword	macro dwordin
	if RETURN_TYPE == 1
	dword_bit dwordin,RETURN_VAR,RETURN_BITNUM
	endif
	if RETURN_TYPE == 2
	dword_byte dwordin,RETURN_VAR
	endif
	if RETURN_TYPE == 3
	dword_word dwordin,RETURN_VAR
	endif
	if RETURN_TYPE == 4
	dword_dword dwordin,RETURN_VAR
	endif
	if RETURN_TYPE == 5
{DWORD_FLOAT}
	endif
	tm@bankr
	endm
return_float	macro floatin
	if RETURN_TYPE == 1
{FLOAT_BIT}
	endif
	if RETURN_TYPE == 2
{FLOAT_BYTE}
	endif
	if RETURN_TYPE == 3
{FLOAT_WORD}
	endif
	if RETURN_TYPE == 4
{FLOAT_DWORD}
	endif
	if RETURN_TYPE == 5
	float_float floatin,RETURN_VAR
	endif
	tm@bankr
	endm
)";

// 14-bit core: bank selection by BANKSEL before every access, since the operands may lie in any
// bank; no float conversions (the statements that need them are refused on this core).
constexpr const char* kCore14 = R"(; Typed moves of the BASIC typed-move statements. Each moves the value of its first kind into its
; second: integers widen with zeros and narrow to their low bytes, a BIT source gives 0 or 1, a BIT
; destination takes bit 0. A multi-byte variable is named by its lowest byte (name, name+1 ...).
; Each leaves RAM bank 0 selected, as the compiler assumes after them.
tm@bank0	macro
	banksel 0
	endm
tm@bankr	macro
	banksel (ram_bank) << 7
	endm
tm@ld	macro reg
	banksel reg
	movf reg,W
	endm
tm@st	macro reg
	banksel reg
	movwf reg
	endm
tm@clr	macro reg
	banksel reg
	clrf reg
	endm
t@lit	macro value,reg
	movlw (value) & 0xFF
	tm@st reg
	endm
; W := 0 or 1 by the bit, the flags untouched
t@bitw	macro var,bit
	banksel var
	movlw 0
	btfsc var,bit
	movlw 1
	endm
; Carry := bit 0 of W
t@wc	macro
	andlw 1
	addlw 0xFF
	endm
; The bit := Carry
t@cbit	macro var,bit
	banksel var
	btfsc STATUS,0
	bsf var,bit
	btfss STATUS,0
	bcf var,bit
	endm
; Carry := bit 0 of the byte (W changes)
t@bc	macro reg
	banksel reg
	rrf reg,W
	endm
num_wreg	macro numin
	movlw (numin) & 0xFF
	tm@bank0
	endm
num_byte	macro numin,byteout
	t@lit numin,byteout
	tm@bank0
	endm
num_word	macro numin,wordout
	t@lit numin,wordout
	t@lit (numin) >> 8,wordout+1
	tm@bank0
	endm
num_dword	macro numin,dwordout
	t@lit numin,dwordout
	t@lit (numin) >> 8,dwordout+1
	t@lit (numin) >> 16,dwordout+2
	t@lit (numin) >> 24,dwordout+3
	tm@bank0
	endm
num_bit	macro numin,varout,bitout
	banksel varout
	if (numin) & 1
	bsf varout,bitout
	else
	bcf varout,bitout
	endif
	tm@bank0
	endm
byte_wreg	macro bytein
	tm@ld bytein
	tm@bank0
	endm
byte_byte	macro bytein,byteout
	tm@ld bytein
	tm@st byteout
	tm@bank0
	endm
byte_word	macro bytein,wordout
	tm@ld bytein
	tm@st wordout
	tm@clr wordout+1
	tm@bank0
	endm
byte_dword	macro bytein,dwordout
	byte_word bytein,dwordout
	tm@clr dwordout+2
	tm@clr dwordout+3
	tm@bank0
	endm
byte_bit	macro bytein,varout,bitout
	t@bc bytein
	t@cbit varout,bitout
	tm@bank0
	endm
word_wreg	macro wordin
	byte_wreg wordin
	endm
word_byte	macro wordin,byteout
	byte_byte wordin,byteout
	endm
word_word	macro wordin,wordout
	tm@ld wordin
	tm@st wordout
	tm@ld wordin+1
	tm@st wordout+1
	tm@bank0
	endm
word_dword	macro wordin,dwordout
	word_word wordin,dwordout
	tm@clr dwordout+2
	tm@clr dwordout+3
	tm@bank0
	endm
word_bit	macro wordin,varout,bitout
	byte_bit wordin,varout,bitout
	endm
bit_wreg	macro varin,bitin
	t@bitw varin,bitin
	tm@bank0
	endm
bit_byte	macro varin,bitin,byteout
	t@bitw varin,bitin
	tm@st byteout
	tm@bank0
	endm
bit_word	macro varin,bitin,wordout
	bit_byte varin,bitin,wordout
	tm@clr wordout+1
	tm@bank0
	endm
bit_dword	macro varin,bitin,dwordout
	bit_word varin,bitin,dwordout
	tm@clr dwordout+2
	tm@clr dwordout+3
	tm@bank0
	endm
bit_bit	macro varin,bitin,varout,bitout
	t@bitw varin,bitin
	t@wc
	t@cbit varout,bitout
	tm@bank0
	endm
wreg_byte	macro byteout
	tm@st byteout
	tm@bank0
	endm
wreg_word	macro wordout
	tm@st wordout
	tm@clr wordout+1
	tm@bank0
	endm
wreg_dword	macro dwordout
	wreg_word dwordout
	tm@clr dwordout+2
	tm@clr dwordout+3
	tm@bank0
	endm
wreg_bit	macro varout,bitout
	t@wc
	t@cbit varout,bitout
	tm@bank0
	endm
dword_wreg	macro dwordin
	byte_wreg dwordin
	endm
dword_byte	macro dwordin,byteout
	byte_byte dwordin,byteout
	endm
dword_word	macro dwordin,wordout
	word_word dwordin,wordout
	endm
dword_dword	macro dwordin,dwordout
	word_word dwordin,dwordout
	word_word dwordin+2,dwordout+2
	endm
dword_bit	macro dwordin,varout,bitout
	byte_bit dwordin,varout,bitout
	endm
float_float	macro floatin,floatout
	dword_dword floatin,floatout
	endm
)";

// This one line fills all nine conversion holes of the 14-bit core. It sits inside an "if
// RETURN_TYPE" branch, so the assembler raises it just when an invocation asks for that
// conversion, not when the macros are defined. It begins with a tab, as a directive must not start
// in the label column, and has no newline because the template already ends the line after each
// hole. FLOAT to FLOAT is not refused: float_float copies the four bytes without converting them.
constexpr const char* kCore14FloatRefused = "\terror \"A FLOAT value and an integer cannot be converted on a 14-bit core device\"";

// 16-bit core: Movff reaches every RAM byte without a bank; bit instructions select the bank with
// BANKSEL. The float conversions call the library's routines with the accumulator TVQ_AARG.
constexpr const char* kCore16 = R"(; Typed moves of the BASIC typed-move statements. Each moves the value of its first kind into its
; second: integers widen with zeros and narrow to their low bytes, a BIT source gives 0 or 1, a BIT
; destination takes bit 0, FLOAT values convert through the library's FLO@ and INT@ routines.
; A multi-byte variable is named by its lowest byte (name, name+1 ...). Each leaves RAM bank 0
; selected, as the compiler assumes after them.
tm@bankr	macro
	movlb ram_bank
	endm
tm@clr	macro reg
	banksel reg
	clrf reg
	endm
t@lit	macro value,reg
	movlw (value) & 0xFF
	movff WREG,reg
	endm
; W := 0 or 1 by the bit, the flags untouched
t@bitw	macro var,bit
	banksel var
	movlw 0
	btfsc var,bit
	movlw 1
	endm
; Carry := bit 0 of W
t@wc	macro
	andlw 1
	addlw 0xFF
	endm
; The bit := Carry
t@cbit	macro var,bit
	banksel var
	btfsc STATUS,0
	bsf var,bit
	btfss STATUS,0
	bcf var,bit
	endm
; Carry := bit 0 of the byte (W changes)
t@bc	macro reg
	banksel reg
	rrcf reg,W
	endm
; Accumulator A := a FLOAT, and back
t@fin	macro floatin
	movff floatin,TVQ_AARG
	movff floatin+1,TVQ_AARGH
	movff floatin+2,TVQ_AARGHH
	movff floatin+3,TVQ_AARGHHH
	endm
t@fout	macro floatout
	movff TVQ_AARG,floatout
	movff TVQ_AARGH,floatout+1
	movff TVQ_AARGHH,floatout+2
	movff TVQ_AARGHHH,floatout+3
	endm
; A library routine, entered and left in bank 0
t@call	macro routine
	movlb 0
	call routine
	movlb 0
	endm
num_wreg	macro numin
	movlw (numin) & 0xFF
	movlb 0
	endm
num_byte	macro numin,byteout
	t@lit numin,byteout
	movlb 0
	endm
num_word	macro numin,wordout
	t@lit numin,wordout
	t@lit (numin) >> 8,wordout+1
	movlb 0
	endm
num_dword	macro numin,dwordout
	t@lit numin,dwordout
	t@lit (numin) >> 8,dwordout+1
	t@lit (numin) >> 16,dwordout+2
	t@lit (numin) >> 24,dwordout+3
	movlb 0
	endm
num_bit	macro numin,varout,bitout
	banksel varout
	if (numin) & 1
	bsf varout,bitout
	else
	bcf varout,bitout
	endif
	movlb 0
	endm
; An integer constant as a FLOAT, encoded while assembling
num_float	macro numin,floatout
	local t@v, t@e, t@s
t@v = numin
t@s = 0
	if t@v < 0
t@s = 0x80
t@v = -t@v
	endif
	if t@v == 0
	t@lit 0,floatout
	t@lit 0,floatout+1
	t@lit 0,floatout+2
	t@lit 0,floatout+3
	else
t@e = 150
	while t@v >= 0x1000000
t@v = t@v >> 1
t@e = t@e + 1
	endw
	while t@v < 0x800000
t@v = t@v << 1
t@e = t@e - 1
	endw
	t@lit t@e,floatout
	t@lit t@s | ((t@v >> 16) & 0x7F),floatout+1
	t@lit t@v >> 8,floatout+2
	t@lit t@v,floatout+3
	endif
	movlb 0
	endm
byte_wreg	macro bytein
	movff bytein,WREG
	movlb 0
	endm
byte_byte	macro bytein,byteout
	movff bytein,byteout
	movlb 0
	endm
byte_word	macro bytein,wordout
	movff bytein,wordout
	tm@clr wordout+1
	movlb 0
	endm
byte_dword	macro bytein,dwordout
	movff bytein,dwordout
	tm@clr dwordout+1
	tm@clr dwordout+2
	tm@clr dwordout+3
	movlb 0
	endm
byte_bit	macro bytein,varout,bitout
	t@bc bytein
	t@cbit varout,bitout
	movlb 0
	endm
byte_float	macro bytein,floatout
	movff bytein,WREG
	t@call FLO@0832U
	t@fout floatout
	endm
word_wreg	macro wordin
	byte_wreg wordin
	endm
word_byte	macro wordin,byteout
	byte_byte wordin,byteout
	endm
word_word	macro wordin,wordout
	movff wordin,wordout
	movff wordin+1,wordout+1
	movlb 0
	endm
word_dword	macro wordin,dwordout
	word_word wordin,dwordout
	tm@clr dwordout+2
	tm@clr dwordout+3
	movlb 0
	endm
word_bit	macro wordin,varout,bitout
	byte_bit wordin,varout,bitout
	endm
word_float	macro wordin,floatout
	movff wordin,TVQ_AARG
	movff wordin+1,TVQ_AARGH
	t@call FLO@1632U
	t@fout floatout
	endm
bit_wreg	macro varin,bitin
	t@bitw varin,bitin
	movlb 0
	endm
bit_byte	macro varin,bitin,byteout
	t@bitw varin,bitin
	movff WREG,byteout
	movlb 0
	endm
bit_word	macro varin,bitin,wordout
	bit_byte varin,bitin,wordout
	tm@clr wordout+1
	movlb 0
	endm
bit_dword	macro varin,bitin,dwordout
	bit_word varin,bitin,dwordout
	tm@clr dwordout+2
	tm@clr dwordout+3
	movlb 0
	endm
bit_bit	macro varin,bitin,varout,bitout
	t@bitw varin,bitin
	t@wc
	t@cbit varout,bitout
	movlb 0
	endm
bit_float	macro varin,bitin,floatout
	t@bitw varin,bitin
	t@call FLO@0832U
	t@fout floatout
	endm
wreg_byte	macro byteout
	movff WREG,byteout
	movlb 0
	endm
wreg_word	macro wordout
	movff WREG,wordout
	tm@clr wordout+1
	movlb 0
	endm
wreg_dword	macro dwordout
	wreg_word dwordout
	tm@clr dwordout+2
	tm@clr dwordout+3
	movlb 0
	endm
wreg_bit	macro varout,bitout
	t@wc
	t@cbit varout,bitout
	movlb 0
	endm
wreg_float	macro floatout
	t@call FLO@0832U
	t@fout floatout
	endm
dword_wreg	macro dwordin
	byte_wreg dwordin
	endm
dword_byte	macro dwordin,byteout
	byte_byte dwordin,byteout
	endm
dword_word	macro dwordin,wordout
	word_word dwordin,wordout
	endm
dword_dword	macro dwordin,dwordout
	word_word dwordin,dwordout
	word_word dwordin+2,dwordout+2
	endm
dword_bit	macro dwordin,varout,bitout
	byte_bit dwordin,varout,bitout
	endm
dword_float	macro dwordin,floatout
	t@fin dwordin
	t@call FLO@3232S
	t@fout floatout
	endm
; INT@3232 leaves the integer's low byte in W, byte 1 in TVQ_AARGHH, byte 2 in TVQ_AARGH and byte 3
; in TVQ_AARG
float_wreg	macro floatin
	t@fin floatin
	t@call INT@3232
	endm
float_byte	macro floatin,byteout
	float_wreg floatin
	movff WREG,byteout
	endm
float_word	macro floatin,wordout
	float_wreg floatin
	movff WREG,wordout
	movff TVQ_AARGHH,wordout+1
	endm
float_dword	macro floatin,dwordout
	float_wreg floatin
	movff WREG,dwordout
	movff TVQ_AARGHH,dwordout+1
	movff TVQ_AARGH,dwordout+2
	movff TVQ_AARG,dwordout+3
	endm
float_bit	macro floatin,varout,bitout
	float_wreg floatin
	t@wc
	t@cbit varout,bitout
	movlb 0
	endm
float_float	macro floatin,floatout
	dword_dword floatin,floatout
	endm
)";

// A RETURN_ form that converts between FLOAT and an integer needs the routine in the library; the
// statement that would request it is not in the program, so its absence is told plainly.
std::string Core16FloatReturn(const std::string& move, const std::string& routine, const std::string& request) {
    // Yields five lines that replace one hole: the ifndef test, the error, the else, the move and
    // the endif. For "byte_float bytein,RETURN_VAR" with FLO@0832U, the move is assembled when
    // that name is defined; otherwise the user gets one message naming #ENABLE BYTE_TO_FLOAT
    // instead of a call to an unknown symbol. The routine given here must be the one the move
    // macro really calls, or the test guards the wrong name. The move is passed without its
    // leading tab, and the last line has no newline, since the template supplies it.
    return "\tifndef " + routine + "\n\terror \"The library holds no " + routine + " for this RETURN_ form: add #ENABLE " + request +
           "\"\n\telse\n\t" + move + "\n\tendif";
}

// Works on its own copy of the text, so the constant template stays reusable for both cores. A
// hole that does not occur in the text changes nothing, but a marker in the text with no entry in
// the list stays there literally and would reach the assembler, so a new hole in the template
// needs an entry in both lists of TypedMoveMacroText.
std::string Substituted(std::string text, const std::vector<std::pair<std::string, std::string>>& holes) {
    // The holes are filled one after the other over the whole text, so a value that contained the
    // marker of a later entry would be expanded as well. The values used here contain no braces,
    // which makes the order of the entries irrelevant.
    for (const auto& [hole, value] : holes) {
        // The braces are part of the search text and keep similar names apart: WORD_FLOAT alone
        // would also be found inside DWORD_FLOAT, while {WORD_FLOAT} does not match within
        // {DWORD_FLOAT}.
        const std::string marker = "{" + hole + "}";
        // Replaces each occurrence, not just the first. The search resumes behind the inserted
        // value, so a value holding its own marker cannot make the loop run forever.
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
    }
    return text;
}

} // namespace

// Keeps no state and builds a new string on each call. The core number is compared exactly, and
// the two supported cores differ in both the typed moves and the fillings of the holes, while the
// RETURN_ macros around them are the same.
std::string TypedMoveMacroText(int core) {
    // On this core tm@bankr shifts ram_bank left by 7 because banksel takes an address and a bank
    // spans 128 bytes: bank 2 becomes address 0x100. The 16-bit block passes the bank number
    // straight to movlb.
    if (core == 14) {
        const std::string refused = kCore14FloatRefused;
        // The 14-bit moves pass a byte through W and a bit through Carry, so the steps between
        // load and store must leave these intact. t@wc sets Carry by adding 0xFF to bit 0 of W: 1
        // + 0xFF overflows and gives 1, 0 + 0xFF does not and gives 0. t@cbit then tests Carry
        // twice, and exactly one of its bsf and bcf takes effect.
        return std::string(kCore14) + Substituted(kReturnMacros, {{"WREG_FLOAT", refused},
                                                                  {"BIT_FLOAT", refused},
                                                                  {"BYTE_FLOAT", refused},
                                                                  {"WORD_FLOAT", refused},
                                                                  {"DWORD_FLOAT", refused},
                                                                  {"FLOAT_BIT", refused},
                                                                  {"FLOAT_BYTE", refused},
                                                                  {"FLOAT_WORD", refused},
                                                                  {"FLOAT_DWORD", refused}});
    }
    // In this core's FLOAT layout the lowest byte is the exponent, and the next holds the sign in
    // bit 7 above the top seven mantissa bits. num_float builds it while assembling: 3 is shifted
    // left 22 times to 0xC00000, the exponent drops from 150 to 128, and the bytes are 0x80, 0x40,
    // 0, 0. For -3 the second byte is 0xC0. Values of 0x1000000 and above are shifted right, which
    // drops their lowest bits.
    if (core == 18) {
        // Each entry pairs a move with the routine it calls. W, BIT and BYTE sources share
        // FLO@0832U, since bit_float and byte_float first bring their value into W. The four FLOAT
        // sources share INT@3232 because they all go through float_wreg. Its result comes back
        // with the low byte in W and byte 3 in TVQ_AARG, the reverse of the order t@fout stores,
        // so float_dword has its own four stores.
        return std::string(kCore16) +
               Substituted(kReturnMacros,
                           {{"WREG_FLOAT", Core16FloatReturn("wreg_float RETURN_VAR", "FLO@0832U", "BYTE_TO_FLOAT")},
                            {"BIT_FLOAT", Core16FloatReturn("bit_float varin,bitin,RETURN_VAR", "FLO@0832U", "BYTE_TO_FLOAT")},
                            {"BYTE_FLOAT", Core16FloatReturn("byte_float bytein,RETURN_VAR", "FLO@0832U", "BYTE_TO_FLOAT")},
                            {"WORD_FLOAT", Core16FloatReturn("word_float wordin,RETURN_VAR", "FLO@1632U", "WORD_TO_FLOAT")},
                            {"DWORD_FLOAT", Core16FloatReturn("dword_float dwordin,RETURN_VAR", "FLO@3232S", "DWORD_TO_FLOAT")},
                            {"FLOAT_BIT", Core16FloatReturn("float_bit floatin,RETURN_VAR,RETURN_BITNUM", "INT@3232", "FLOAT_TO_DWORD")},
                            {"FLOAT_BYTE", Core16FloatReturn("float_byte floatin,RETURN_VAR", "INT@3232", "FLOAT_TO_DWORD")},
                            {"FLOAT_WORD", Core16FloatReturn("float_word floatin,RETURN_VAR", "INT@3232", "FLOAT_TO_DWORD")},
                            {"FLOAT_DWORD", Core16FloatReturn("float_dword floatin,RETURN_VAR", "INT@3232", "FLOAT_TO_DWORD")}});
    }
    // Any other number, not just 12, ends here with an empty string and no error, so a caller
    // cannot tell a mistyped core from the 12-bit one.
    return "";
}
