' Steps of two constants before the last step of an expression: + - * & | ^ of two constants
' stand for their value in the next step while it fits 16 bits, and the steps give what plain
' arithmetic gives, cut to the destination (X = 10, W0 = 5000); a pair past 16 bits (300 * 300)
' is cut to 16 bits as a step is, and steps with a variable between constants are steps as before;
' + - | ^ share one level, worked left to right: X + 7 ^ 2 | 1 is ((X + 7) ^ 2) | 1.
' device: 16F877A 18F452 16F505
' expect: B1 = 11
' expect: B2 = 154
' expect: B3 = 222
' expect: B4 = 13
' expect: B5 = 7
' expect: W1 = 65290
' expect: W2 = 3000
' expect: W3 = 24474
' expect: W4 = 50
' expect: W5 = 19
DEVICE 16F877A
DIM X AS BYTE, B1 AS BYTE, B2 AS BYTE, B3 AS BYTE, B4 AS BYTE, B5 AS BYTE
DIM W0 AS WORD, W1 AS WORD, W2 AS WORD, W3 AS WORD, W4 AS WORD, W5 AS WORD
X = 10 : W0 = 5000
B1 = X + 1 & 7
B2 = X + 200 * 2
B3 = X - 3 * 100
B4 = 1 + 2 + X
B5 = X + 2 - 5
W1 = X + 255 * 256
W2 = W0 - 2 * 1000
W3 = X + 300 * 300
W4 = X * 3 + 4 * 5
W5 = X + 7 ^ 2 | 1
END
