' + - * / and // on BYTE and WORD operands and constants into BYTE and WORD destinations on the 12-bit
' core, checked against 16-bit two's-complement arithmetic cut to the destination.
' device: 16F57
' cycles: 2000000
' expect: R1 = 6347
' expect: R2 = 7
' expect: R3 = 15808
' expect: R4 = 65276
' expect: R5 = 190
' expect: R6 = 40
' expect: R7 = 9
' expect: R8 = 142
' expect: R9 = 249
' expect: R10 = 2
' expect: R11 = 243
' expect: R12 = 195
' expect: R13 = 210
' expect: R14 = 250
' expect: R15 = 160
DEVICE 16F57
DIM A1 AS WORD, R1 AS WORD, B1 AS BYTE
DIM A2 AS BYTE, R2 AS BYTE, B2 AS WORD
DIM A3 AS BYTE, R3 AS WORD, B3 AS WORD
DIM A4 AS BYTE, R4 AS WORD
DIM A5 AS BYTE, R5 AS BYTE, B5 AS BYTE
DIM A6 AS BYTE, R6 AS BYTE, B6 AS BYTE
DIM A7 AS BYTE, R7 AS BYTE
DIM A8 AS BYTE, R8 AS BYTE
DIM A9 AS BYTE, R9 AS BYTE
DIM A10 AS WORD, R10 AS WORD, B10 AS WORD
DIM A11 AS WORD, R11 AS BYTE, B11 AS BYTE
DIM A12 AS WORD, R12 AS WORD
DIM A13 AS WORD, R13 AS BYTE
DIM A14 AS BYTE, R14 AS BYTE, B14 AS WORD
DIM A15 AS BYTE, R15 AS BYTE
A1 = 6328 : B1 = 19
R1 = A1 + B1
A2 = 109 : B2 = 2458
R2 = A2 + B2
A3 = 35 : B3 = 15773
R3 = A3 + B3
A4 = 30
R4 = A4 - 290
A5 = 203 : B5 = 13
R5 = A5 - B5
A6 = 148 : B6 = 108
R6 = A6 - B6
A7 = 157
R7 = A7 * 93
A8 = 190
R8 = A8 * 281
A9 = 105
R9 = A9 * 273
A10 = 59399 : B10 = 23697
R10 = A10 / B10
A11 = 31994 : B11 = 21
R11 = A11 / B11
A12 = 45020
R12 = A12 / 230
A13 = 15475
R13 = A13 // 215
A14 = 250 : B14 = 27637
R14 = A14 // B14
A15 = 160
R15 = A15 // 180
END
