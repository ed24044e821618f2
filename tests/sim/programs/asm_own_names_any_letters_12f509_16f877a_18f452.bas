' The names the program's own assembler text defines or uses, each written in other letters where it
' is defined and where it is used, on every core: macro parameters (head and body), the #LOCAL name
' of a label in a macro called twice, labels of an ASM block and of '@' lines reached by GOTO and
' IF ... THEN, an EQU of an '@' line, a BASIC label reached from an ASM block, and the variables the
' typed moves name.
' device: 12F509 16F877A 18F452
' end: FIN
' cycles: 20000
' expect: COPIED = 9
' expect: TWICE = 18
' expect: LOOPS = 7
' expect: TOTAL = 5
' expect: MOVED = 1000
' expect: HOPS = 4
' expect: SEVEN = 6
DEVICE 16F877A
DIM Total AS BYTE, Copied AS BYTE, Twice AS BYTE, Hops AS BYTE, Loops AS BYTE
DIM Src AS BYTE, Cnt AS BYTE, Moved AS WORD, Seven AS BYTE
CopyIt MACRO FromVar, toVar
  BYTE_BYTE fromvar, TOVAR
ENDM
Twicer MACRO vIn
  @ movf VIN, W
  @ addwf vin, W
  WREG_BYTE twice
ENDM
AddLoop MACRO Amount
  #LOCAL Again
  NUM_BYTE amount, cnt
  ASM
aGAIN
  incf loops, f
  decfsz CNT, f
  goto AGAIN
  ENDASM
ENDM
Src = 9 : Loops = 0 : Hops = 0
CopyIt Src, Copied
Twicer src
AddLoop 3
AddLoop 4
NUM_BYTE 5, total
NUM_WORD 1000, mOVED
GOTO ASMLABEL
Hops = 100
ASM
AsmLabel
  incf hops, f
ENDASM
IF Hops = 1 THEN atlabel
Hops = 100
@AtLabel: incf HOPS, f
@Sixer equ 6
@ movlw SIXER
@ movwf seven
GOTO Mixed_Case
Hops = 100
@mixed_CASE
@ incf Hops, f
ASM
  goto basic_end
ENDASM
Hops = 100
Basic_End: Hops = Hops + 1
FIN: GOTO FIN
