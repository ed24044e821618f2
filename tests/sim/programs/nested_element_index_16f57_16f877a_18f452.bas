' An element whose index names another array's element, inside an expression and as a condition
' operand, since the operand scan steps over the inner brackets with the outer ones.
' device: 16F57 16F877A 18F452
' expect: V = 61
' expect: W = 1300
' expect: HIT = 1
DEVICE 16F877A
DIM BUF[8] AS BYTE, WA[4] AS WORD, NX[3] AS BYTE
DIM M AS BYTE, V AS BYTE, W AS WORD, HIT AS BYTE
M = 2 : NX[2] = 5 : NX[1] = 3 : HIT = 0
BUF[6] = 60 : WA[3] = 1200
V = BUF[1 + NX[M]] + 1
W = WA[1 * NX[1]] + 100
IF BUF[1 + NX[M]] = 60 THEN HIT = 1
END
