' A one-letter statement after a colon at the end of a line is compiled like any other: the macro
' call M after "Y = Y :", also with no blank after the colon, with a comment after it, and after a
' label's colon.
' device: 16F877A 18F452
' end: FIN
' cycles: 20000
' expect: Y = 4
DEVICE 16F877A
DIM Y AS BYTE
GOTO MAIN
M MACRO
  Y = Y + 1
ENDM
MAIN: Y = 0
Y = Y : M
Y = Y :M
Y = Y : M ' a comment after it
AGAIN: M
FIN: GOTO FIN
