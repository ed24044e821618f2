' CALL of a routine that an included assembler file defines: the file brought in by an "@" line and
' by an #INCLUDE statement with its name in quotes. The names the files define are labels a CALL may
' name.
' device: 16F877A 18F452
' with: asm_include_setx.inc
' with: asm_include_sety.inc
' expect: XV = 42
' expect: YV = 7
DEVICE 16F877A
DIM XV AS BYTE, YV AS BYTE
XV = 0
YV = 0
CALL SETX
CALL SETY
END
@ #INCLUDE "asm_include_setx.inc"
#INCLUDE "asm_include_sety.inc"
