' SETBIT, CLEARBIT and GETBIT with a bit number held in a variable: past the variable's width there
' is no such bit, so nothing is set or cleared and GETBIT reads 0, instead of the number coming
' round again at bit 0; within the width the bit itself.
' device: 16F877A 18F452 16F505
' expect: B1 = 0
' expect: B2 = 255
' expect: W1 = 0
' expect: W2 = 65535
' expect: R1 = 0
' expect: R2 = 0
' expect: R3 = 0
' expect: B3 = 128
' expect: W3 = 32766
' expect: R4 = 1
DEVICE 16F877A
DIM B AS BYTE, W AS WORD, K AS BYTE, R1 AS BYTE, R2 AS BYTE, R3 AS BYTE, R4 AS BYTE
DIM B1 AS BYTE, B2 AS BYTE, B3 AS BYTE, W1 AS WORD, W2 AS WORD, W3 AS WORD
B1 = 0 : K = 9 : SETBIT B1, K
B2 = 255 : K = 9 : CLEARBIT B2, K
W1 = 0 : K = 17 : SETBIT W1, K
W2 = 65535 : K = 40 : CLEARBIT W2, K
B = 255 : K = 10 : R1 = GETBIT B, K
W = 65535 : K = 16 : R2 = GETBIT W, K
K = 255 : R3 = GETBIT W, K
B3 = 0 : K = 7 : SETBIT B3, K
W3 = 32767 : K = 0 : CLEARBIT W3, K
W = $8000 : K = 15 : R4 = GETBIT W, K
END
