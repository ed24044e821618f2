' The labels of an assembler file the program includes, written in mixed and lower case there, are
' reached by GOSUB written in other letters.
' device: 16F877A 18F452
' with: asm_file_labels_other_letters.inc
' end: FIN
' cycles: 20000
' expect: XV = 42
' expect: YV = 9
' expect: HOPS = 1
DEVICE 16F877A
DIM XV AS BYTE, YV AS BYTE, HOPS AS BYTE
XV = 0 : YV = 0 : HOPS = 0
GOSUB SETLOW
GOSUB SetHigh
HOPS = HOPS + 1
IF HOPS = 1 THEN FIN
HOPS = 100
FIN: GOTO FIN
@ #INCLUDE "asm_file_labels_other_letters.inc"
