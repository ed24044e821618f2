' // takes no FLOAT operand: a float literal counts by its whole part, cut toward zero, whether the
' other operand is a variable or a constant that the compiler folds.
' device: 16F877A 18F452
' cycles: 20000
' expect: X = 1
' expect: X2 = 1
' expect: W = 2
' expect: W2 = 2
' expect: X3 = 3
DEVICE 16F877A
DIM X AS BYTE, X2 AS BYTE, W AS WORD, W2 AS WORD, Y AS BYTE, V AS WORD, X3 AS BYTE
X = 7 // 2.5
Y = 7
X2 = Y // 2.5
W = 1000 // 998.5
V = 1000
W2 = V // 998.5
X3 = 7.9 // 4
END
