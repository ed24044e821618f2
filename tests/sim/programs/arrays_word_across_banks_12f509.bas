' On the 12-bit core a WORD array whose element 1 stands across the end of bank 0 (its low byte
' at address 31, its high byte at 48 in bank 1), reached by a variable index: the high byte is read
' from and written to bank 1, and a value taken from a variable in bank 1 goes into an element in
' bank 0.
' device: 12F509
' end: FINISH
' cycles: 20000
' expect: Q1 = 2096
' expect: R1 = 4660
' expect: R0 = 22136
DEVICE 12F509
DIM PAD1[8] AS BYTE
DIM AR[2] AS WORD
DIM IX AS BYTE
DIM QV AS WORD
DIM Q1 AS WORD
DIM R0 AS WORD
DIM R1 AS WORD
AR[1] = 2096
IX = 1
Q1 = AR[IX]
QV = 4660
AR[IX] = QV
R1 = AR[1]
QV = 22136
IX = 0
AR[IX] = QV
R0 = AR[0]
FINISH: GOTO FINISH
