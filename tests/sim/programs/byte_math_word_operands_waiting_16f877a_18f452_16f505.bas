' Under BYTE_MATH an expression into a BYTE keeps its intermediate values in bytes, and a step reads
' a WORD operand (a variable or an element of a WORD array), or a constant above 255, whole. With
' four operands and more each left operand waits in a temporary of its own: a WORD or a wide
' constant waits there whole too, so its step gives what the same step gives in a shorter
' expression (W1 / W1 is 1, not the quotient of W1's low byte by W1). Each value below is worked
' out step by step, every step's result cut to a byte:
'   R0 = 100 | W1 / W1 + 3          (100 | 1) + 3                        = 104
'   R1 = 128 << W0 // W0 MIN B1 - B1  a shift by (0 MIN 7) - 7 = 249     = 0
'   R2 = W2 / 10 + B1 + B2           1000 / 10 = 100, + 7 + 3            = 110
'   R3 = 600 / B2 + B1 + B1          200 + 7 + 7                         = 214
'   R4 = W2 MAX 300 - B1 + B2        1000 (232 in a byte) - 7 + 3         = 228
'   R5 = W2 >> 2 + B1 - B2           1000 >> 6                           = 15
'   R6 = W2 / 10 + B1                three operands, for comparison      = 107
'   R7 = AW[1] / 10 + B1             the element 1000 whole              = 107
'   R8 = AW[IX] / 10 + B1 + B2       the same, four operands             = 110
'   R9 = AW[0] >> 8                  1300 >> 8                           = 5
' device: 16F877A 18F452 16F505
' expect: R0 = 104
' expect: R1 = 0
' expect: R2 = 110
' expect: R3 = 214
' expect: R4 = 228
' expect: R5 = 15
' expect: R6 = 107
' expect: R7 = 107
' expect: R8 = 110
' expect: R9 = 5
DEVICE 16F877A
DECLARE BYTE_MATH ON
DIM W0 AS WORD, W1 AS WORD, W2 AS WORD, B1 AS BYTE, B2 AS BYTE
DIM R0 AS BYTE, R1 AS BYTE, R2 AS BYTE, R3 AS BYTE, R4 AS BYTE, R5 AS BYTE, R6 AS BYTE
DIM AW[2] AS WORD, IX AS BYTE, R7 AS BYTE, R8 AS BYTE, R9 AS BYTE
W0 = 65535 : W1 = 47711 : W2 = 1000 : B1 = 7 : B2 = 3
AW[0] = 1300 : AW[1] = 1000 : IX = 1
R0 = 100 | W1 / W1 + 3
R1 = 128 << W0 // W0 MIN B1 - B1
R2 = W2 / 10 + B1 + B2
R3 = 600 / B2 + B1 + B1
R4 = W2 MAX 300 - B1 + B2
R5 = W2 >> 2 + B1 - B2
R6 = W2 / 10 + B1
R7 = AW[1] / 10 + B1
R8 = AW[IX] / 10 + B1 + B2
R9 = AW[0] >> 8
END
