' WORD products by constants of two set bits in a program with so many of them that the multiply
' routine and its calls are the shorter code: the same values as the shifts and additions give.
' device: 16F877A 18F452 16F505
' expect: R1 = 28114
' expect: R2 = 832
' expect: R3 = 12340
' expect: R4 = 6171
' expect: W1 = 43392
DEVICE 16F877A
DIM W1 AS WORD, W2 AS WORD, R1 AS WORD, R2 AS WORD, R3 AS WORD, R4 AS WORD
W2 = 1234
W1 = 40000
R1 = W2 * 129
R2 = W2 * 160
R3 = W2 * 10
R4 = W2 * 5 + 1
W1 = W1 * 6
END
