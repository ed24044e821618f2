' A 16-bit quotient and remainder against plain arithmetic, divisors above 32768 among them (the
' remainder then takes a seventeenth bit while it is worked out). A quotient goes into a WORD, into
' a BYTE (its low byte: 54321 / 10 = 5432, low byte 56), into an expression (54321 / 100 + 3 = 546),
' and by a divisor variable holding 0 it is the largest value.
' device: 16F877A 18F452 16F505
' expect: Q0 = 1
' expect: R0 = 25535
' expect: Q1 = 1
' expect: R1 = 32766
' expect: Q2 = 0
' expect: R2 = 50000
' expect: Q3 = 13333
' expect: R3 = 1
' expect: Q4 = 257
' expect: R4 = 0
' expect: Q5 = 18
' expect: R5 = 141
' expect: Q6 = 0
' expect: R6 = 9
' expect: BB = 56
' expect: Q7 = 7760
' expect: S = 546
' expect: Z = 65535
DEVICE 16F877A
DIM XA AS WORD, XB AS WORD
DIM Q0 AS WORD, R0 AS WORD
DIM Q1 AS WORD, R1 AS WORD
DIM Q2 AS WORD, R2 AS WORD
DIM Q3 AS WORD, R3 AS WORD
DIM Q4 AS WORD, R4 AS WORD
DIM Q5 AS WORD, R5 AS WORD
DIM Q6 AS WORD, R6 AS WORD
DIM BB AS BYTE, Q7 AS WORD, S AS WORD, Z AS WORD, DZ AS WORD
XA = 65535 : XB = 40000 : Q0 = XA / XB : R0 = XA // XB
XA = 65535 : XB = 32769 : Q1 = XA / XB : R1 = XA // XB
XA = 50000 : XB = 65535 : Q2 = XA / XB : R2 = XA // XB
XA = 40000 : XB = 3 : Q3 = XA / XB : R3 = XA // XB
XA = 65535 : XB = 255 : Q4 = XA / XB : R4 = XA // XB
XA = 12345 : XB = 678 : Q5 = XA / XB : R5 = XA // XB
XA = 9 : XB = 10 : Q6 = XA / XB : R6 = XA // XB
XA = 54321 : BB = XA / 10 : Q7 = XA / 7 : S = XA / 100 + 3
DZ = 0 : Z = XA / DZ
END
