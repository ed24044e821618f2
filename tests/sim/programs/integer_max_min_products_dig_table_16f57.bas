' MAX, MIN, ** (the upper word of the product), */ (its middle word) and DIG on BYTE and WORD operands
' and constants on the 12-bit core, checked against 32-bit products and decimal digits.
' device: 16F57
' cycles: 2000000
' expect: R1 = 35013
' expect: R2 = 21891
' expect: R3 = 232
' expect: R4 = 14
' expect: R5 = 196
' expect: R6 = 114
' expect: R7 = 42
' expect: R8 = 100
' expect: R9 = 163
' expect: R10 = 155
' expect: R11 = 71
' expect: R12 = 3
' expect: R13 = 0
' expect: R14 = 4
' expect: R15 = 5
DEVICE 16F57
DIM A1 AS WORD, R1 AS WORD
DIM A2 AS BYTE, R2 AS WORD, B2 AS WORD
DIM A3 AS BYTE, R3 AS WORD
DIM A4 AS WORD, R4 AS BYTE, B4 AS BYTE
DIM A5 AS BYTE, R5 AS BYTE, B5 AS BYTE
DIM A6 AS BYTE, R6 AS BYTE, B6 AS WORD
DIM A7 AS WORD, R7 AS WORD, B7 AS BYTE
DIM A8 AS WORD, R8 AS BYTE, B8 AS WORD
DIM A9 AS BYTE, R9 AS BYTE, B9 AS WORD
DIM A10 AS WORD, R10 AS BYTE, B10 AS BYTE
DIM A11 AS BYTE, R11 AS BYTE
DIM A12 AS BYTE, R12 AS WORD, B12 AS BYTE
DIM A13 AS BYTE, R13 AS BYTE, B13 AS BYTE
DIM A14 AS WORD, R14 AS BYTE
DIM A15 AS WORD, R15 AS BYTE, B15 AS BYTE
A1 = 35013
R1 = A1 MAX 96
A2 = 41 : B2 = 21891
R2 = A2 MAX B2
A3 = 86
R3 = A3 MAX 232
A4 = 31196 : B4 = 14
R4 = A4 MIN B4
A5 = 196 : B5 = 203
R5 = A5 MIN B5
A6 = 114 : B6 = 47560
R6 = A6 MIN B6
A7 = 27510 : B7 = 102
R7 = A7 ** B7
A8 = 26146 : B8 = 46452
R8 = A8 ** B8
A9 = 193 : B9 = 55431
R9 = A9 ** B9
A10 = 31029 : B10 = 109
R10 = A10 */ B10
A11 = 62
R11 = A11 */ 297
A12 = 4 : B12 = 229
R12 = A12 */ B12
A13 = 43 : B13 = 4
R13 = A13 DIG B13
A14 = 55064
R14 = A14 DIG 0
A15 = 19052 : B15 = 1
R15 = A15 DIG B15
END
