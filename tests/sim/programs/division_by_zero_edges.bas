' Division by zero, by the dividend's type. The constant 0 as divisor: a BYTE or WORD dividend gives
' 0 for / (into a DWORD as into a BYTE) and itself for //; a DWORD dividend gives what a variable 0
' gives. A variable holding 0 as divisor gives the largest value: a BYTE or WORD / 0 is 65535 cut to
' the destination, a DWORD / 0 is 4294967295, // 0 the dividend; a constant dividend, 0 too, is
' divided so ((1 - 1) is the constant 0).
' device: 16F877A 18F452
' expect: C1 = 0
' expect: C2 = 0
' expect: C3 = 0
' expect: C4 = 0
' expect: C5 = 0
' expect: C6 = 40000
' expect: C7 = 200
' expect: C8 = 4294967295
' expect: C9 = 65535
' expect: C10 = 100000
' expect: V1 = 65535
' expect: V2 = 255
' expect: V3 = 65535
' expect: V4 = 4294967295
' expect: V5 = 40000
' expect: V6 = 100000
' expect: Z1 = 65535
' expect: Z2 = 255
' expect: Z3 = 4294967295
' expect: Z4 = 0
' expect: Z5 = 65535
' expect: Z6 = 0
DEVICE 16F877A
DIM B AS BYTE, W AS WORD, D AS DWORD, ZB AS BYTE, ZW AS WORD, ZD AS DWORD
DIM C1 AS BYTE, C2 AS WORD, C3 AS DWORD, C4 AS DWORD, C5 AS WORD, C6 AS DWORD, C7 AS BYTE, C8 AS DWORD, C9 AS WORD, C10 AS DWORD
DIM V1 AS WORD, V2 AS BYTE, V3 AS WORD, V4 AS DWORD, V5 AS WORD, V6 AS DWORD
DIM Z1 AS WORD, Z2 AS BYTE, Z3 AS DWORD, Z4 AS WORD, Z5 AS WORD, Z6 AS WORD
B = 200 : W = 40000 : D = 100000 : ZB = 0 : ZW = 0 : ZD = 0
C1 = W / 0
C2 = W / 0
C3 = W / 0
C4 = B / 0
C5 = B / 0
C6 = W // 0
C7 = B // 0
C8 = D / 0
C9 = D / 0
C10 = D // 0
V1 = W / ZW
V2 = W / ZB
V3 = B / ZB
V4 = D / ZD
V5 = W // ZW
V6 = D // ZD
Z1 = 0 / ZW
Z2 = 0 / ZB
Z3 = 0 / ZD
Z4 = 0 // ZW
Z5 = (1 - 1) / ZW
Z6 = 0 / W
END
