' A macro that gives a value, called as a statement: the value is dropped. Before the first call used
' as a value nothing names a destination, and after it the statement calls must not write into it.
' device: 16F877A 18F452
' end: FIN
' cycles: 5000
' expect: Y = 5
' expect: CNT = 3
DEVICE 16F877A
DIM X AS BYTE, Y AS BYTE, CNT AS BYTE
M1 MACRO AV \ BYTE
  INC CNT
  RETURN_BYTE AV
ENDM
X = 5 : Y = 0 : CNT = 0
M1 X
Y = M1 X
X = 9
M1 X
FIN: GOTO FIN
