' A function whose argument is written in parentheses takes that group alone as its argument, and
' what follows the ")" belongs to the expression around the call: SQR(D) + 1 is the root plus one,
' not the root of D + 1, as the whole value of a FLOAT, a WORD and an array element, in the middle
' of an expression, with a prefix and in conditions; ATAN(E / N) * K, ABS(X) + 1 and
' VAL(T, DEC) + 1 the same.
' The bare form (SQR D) and an argument without parentheses keep reading the rest as before.
' device: 18F452
' cycles: 400000
' expect-float: R1 = 5
' expect-float: R2 = 9
' expect-float: R3 = -3
' expect-float: R4 = 4
' expect-float: R5 = 4.1231056 ~ 0.00001
' expect-float: ANGLE = -36.869898 ~ 0.0001
' expect: W1 = 6
' expect: W2 = 7
' expect: W3 = 13
' expect: V1 = 124
' expect: E1 = 6
' expect: E2 = 60
' expect: CHECKS = %11
DEVICE 18F452
DIM D AS FLOAT
DIM E AS FLOAT
DIM N AS FLOAT
DIM R1 AS FLOAT
DIM R2 AS FLOAT
DIM R3 AS FLOAT
DIM R4 AS FLOAT
DIM R5 AS FLOAT
DIM ANGLE AS FLOAT
DIM X AS WORD
DIM W1 AS WORD
DIM W2 AS WORD
DIM W3 AS WORD
DIM V1 AS WORD
DIM T[6] AS BYTE
DIM ELEMENTS[3] AS WORD
DIM E1 AS WORD
DIM E2 AS WORD
DIM CHECKS AS BYTE
D = 16
R1 = SQR(D) + 1
R2 = 1 + SQR(D) * 2
R3 = -SQR(D) + 1
R4 = SQR D
R5 = SQR D + 1
E = 300
N = -400
ANGLE = ATAN(E / N) * 57.29578
X = -5
W1 = ABS(X) + 1
W2 = (ABS(X) + 2)
W3 = ABS(X) * 2 + 3
STR T = "123", 0
V1 = VAL(T, DEC) + 1
ELEMENTS[1] = ABS(X) + 1
ELEMENTS[2] = SQR(D) * 15
E1 = ELEMENTS[1]
E2 = ELEMENTS[2]
CHECKS = 0
IF SQR(D) + 1 = 5 THEN CHECKS.0 = 1
IF ABS(X) * 2 > 9 THEN CHECKS.1 = 1
END
