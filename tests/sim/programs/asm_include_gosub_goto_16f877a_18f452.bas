' GOSUB, GOTO, IF ... THEN and BRANCH of a label that the program's own assembler text defines: a
' routine of a file brought in by an "@" line or by an #INCLUDE statement with its name in quotes,
' and a label in the first column of an ASM block.
' device: 16F877A 18F452
' with: asm_include_setx.inc
' with: asm_include_sety.inc
' end: FIN
' cycles: 20000
' expect: XV = 42
' expect: YV = 7
' expect: ZV = 5
' expect: WV = 3
DEVICE 16F877A
DIM XV AS BYTE, YV AS BYTE, ZV AS BYTE, WV AS BYTE, K AS BYTE
XV = 0 : YV = 0 : ZV = 0 : WV = 0 : K = 1
GOSUB SETX
GOTO INASM
BACK: WV = WV + 1
IF WV = 1 THEN INASM
BRANCH WV, [FIN, FIN, INASM]
FIN: GOTO FIN
ASM
INASM
  movlw 5
  movwf ZV
ENDASM
K = 0
GOSUB SETY
GOTO BACK
@ #INCLUDE "asm_include_setx.inc"
#INCLUDE "asm_include_sety.inc"
