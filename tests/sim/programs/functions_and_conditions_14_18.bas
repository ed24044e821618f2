' The integer functions and operators side by side as a user mixes them: MAX and MIN chained, DIG,
' precedence of / * + in one line, **, NCD, REV (the reversed bits alone), DCD of an expression,
' ABS, SQR, shifts joined by ^ and |, conditions with AND, OR, XOR and NOT on BIT, BYTE and WORD
' operands, ELSEIF, and a WORD array built from its own elements.
' device: 16F877A 18F452 16F628A
' cycles: 3000000
' end: FINISH
' expect: R1 = 40000
' expect: R2 = 2
' expect: R3 = 320
' expect: R4 = 941
' expect: R5 = 11
' expect: R6 = 1
' expect: R7 = 64
' expect: R8 = 1234
' expect: R9 = 223
' expect: R10 = 2855
' expect: R11 = 220
' expect: K = 23
' expect: R12 = 547
DEVICE 16F877A
DIM B1 AS BYTE
DIM B2 AS BYTE
DIM B3 AS BYTE
DIM W1 AS WORD
DIM W2 AS WORD
DIM W3 AS WORD
DIM R1 AS WORD
DIM R2 AS WORD
DIM R3 AS WORD
DIM R4 AS WORD
DIM R5 AS BYTE
DIM R6 AS BYTE
DIM R7 AS WORD
DIM R8 AS WORD
DIM R9 AS BYTE
DIM R10 AS WORD
DIM R11 AS BYTE
DIM R12 AS WORD
DIM F1 AS BIT
DIM F2 AS BIT
DIM K AS BYTE
DIM TAB[6] AS WORD
    B1 = 200 : B2 = 7 : B3 = 0
    W1 = 50000 : W2 = 1234 : W3 = 3
    R1 = W1 MAX W2 MIN 40000
    R2 = W2 DIG 2
    R3 = W1 / W2 * W3 + B1
    R4 = W1 ** W2
    R5 = NCD W2
    R6 = B1 REV 4
    R7 = DCD B2 - 1
    R8 = ABS W2
    R9 = SQR W1
    R10 = (W1 >> 3) ^ (W2 << 2) | B2
    R11 = B1 + B2 * 3 - 1
    F1 = 1
    F2 = 0
    K = 0
    IF B1 > 100 AND NOT W2 < 1000 THEN K = K + 1
    IF F1 = 1 AND F2 = 0 THEN K = K + 2
    IF W1 >= 50000 OR B2 = 0 THEN K = K + 4
    IF B1 = 200 XOR B2 = 7 THEN K = K + 8
    IF B3 = 0 THEN
        K = K + 16
    ELSEIF B3 = 1 THEN
        K = K + 32
    ELSE
        K = K + 64
    ENDIF
    TAB[0] = 1
    FOR B3 = 1 TO 5
        TAB[B3] = TAB[B3 - 1] * 3 + B3
    NEXT
    R12 = TAB[5] - TAB[2] + TAB[B2 - 3]
FINISH:
    GOTO FINISH
