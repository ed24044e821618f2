' The operators that take no FLOAT operand (// & | ^ << >> MAX MIN) read a float literal by its
' whole part, cut toward zero, whether the other operand is a variable or a constant that the
' compiler folds: 7 // 2.5 is 7 // 2.
' device: 16F877A 18F452
' cycles: 20000
' expect: X = 1
' expect: X2 = 1
' expect: W = 2
' expect: W2 = 2
' expect: X3 = 3
' expect: A1 = 2
' expect: A2 = 2
' expect: O1 = 7
' expect: O2 = 7
' expect: S1 = 8
' expect: S2 = 8
' expect: M1 = 9
' expect: M2 = 9
DEVICE 16F877A
DIM X AS BYTE, X2 AS BYTE, W AS WORD, W2 AS WORD, Y AS BYTE, V AS WORD, X3 AS BYTE
DIM A1 AS BYTE, A2 AS BYTE, O1 AS BYTE, O2 AS BYTE, S1 AS BYTE, S2 AS BYTE, M1 AS BYTE, M2 AS BYTE
DIM Y4 AS BYTE, Y1 AS BYTE
X = 7 // 2.5
Y = 7
X2 = Y // 2.5
W = 1000 // 998.5
V = 1000
W2 = V // 998.5
X3 = 7.9 // 4
A1 = 7 & 2.5
A2 = Y & 2.5
Y4 = 4
O1 = 4.9 | 3
O2 = Y4 | 3.9
Y1 = 1
S1 = 1.9 << 3
S2 = Y1 << 3.9
M1 = 7.5 MAX 9.9
M2 = Y MAX 9.9
END
