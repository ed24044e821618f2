' & | ^ << and >> on BYTE and WORD operands and constants into BYTE and WORD destinations on the
' 12-bit core, checked against 16-bit arithmetic cut to the destination.
' device: 16F57
' cycles: 2000000
' expect: R1 = 64
' expect: R2 = 80
' expect: R3 = 195
' expect: R4 = 59389
' expect: R5 = 30695
' expect: R6 = 211
' expect: R7 = 16
' expect: R8 = 14134
' expect: R9 = 42
' expect: R10 = 64
' expect: R11 = 0
' expect: R12 = 41664
' expect: R13 = 0
' expect: R14 = 225
' expect: R15 = 73
DEVICE 16F57
DIM A1 AS BYTE, R1 AS WORD, B1 AS WORD
DIM A2 AS BYTE, R2 AS BYTE, B2 AS BYTE
DIM A3 AS BYTE, R3 AS BYTE, B3 AS WORD
DIM A4 AS WORD, R4 AS WORD, B4 AS WORD
DIM A5 AS WORD, R5 AS WORD, B5 AS BYTE
DIM A6 AS BYTE, R6 AS WORD
DIM A7 AS BYTE, R7 AS WORD
DIM A8 AS WORD, R8 AS WORD
DIM A9 AS WORD, R9 AS BYTE, B9 AS BYTE
DIM A10 AS BYTE, R10 AS BYTE
DIM A11 AS WORD, R11 AS BYTE
DIM A12 AS WORD, R12 AS WORD, B12 AS WORD
DIM A13 AS BYTE, R13 AS BYTE
DIM A14 AS WORD, R14 AS BYTE
DIM A15 AS WORD, R15 AS WORD
A1 = 64 : B1 = 12657
R1 = A1 & B1
A2 = 126 : B2 = 208
R2 = A2 & B2
A3 = 235 : B3 = 31943
R3 = A3 & B3
A4 = 25196 : B4 = 58809
R4 = A4 | B4
A5 = 30694 : B5 = 195
R5 = A5 | B5
A6 = 208
R6 = A6 | 195
A7 = 49
R7 = A7 ^ 33
A8 = 14120
R8 = A8 ^ 30
A9 = 65218 : B9 = 232
R9 = A9 ^ B9
A10 = 32
R10 = A10 << 1
A11 = 19425
R11 = A11 << 14
A12 = 55852 : B12 = 4
R12 = A12 << B12
A13 = 160
R13 = A13 >> 11
A14 = 40473
R14 = A14 >> 4
A15 = 9361
R15 = A15 >> 7
END
