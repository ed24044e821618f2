' A 12-bit program: BYTE and WORD arrays filled from each other, a FOR counting down with STEP -1,
' WORD division and remainder, a product of two elements, nested GOSUBs, a SELECT with lists and
' ranges, a condition joining a WORD and a BYTE comparison, a shift loop and a LOOKUP.
' device: 16F505 16F57
' cycles: 3000000
' end: FINISH
' expect: W = 48636
' expect: Q = 3741
' expect: R = 3
' expect: W3 = 35175
' expect: PROD = 46284
' expect: LV = 11
' expect: HITS = 242
' expect: FB = 0
' expect: S = 8
' expect: B = 13
DEVICE 16F505
DIM A1[10] AS BYTE
DIM A2[8] AS WORD
DIM I AS BYTE
DIM J AS BYTE
DIM W AS WORD
DIM W3 AS WORD
DIM Q AS WORD
DIM R AS WORD
DIM B AS BYTE
DIM S AS BYTE
DIM FLG AS BIT
DIM FB AS BYTE
DIM HITS AS BYTE
DIM PROD AS WORD
DIM LV AS BYTE
    FOR I = 0 TO 9
        A1[I] = I * 25 + 3
    NEXT
    FOR I = 0 TO 7
        A2[I] = A1[I] * 200 + A1[I + 2]
    NEXT
    W = 0
    FOR I = 7 TO 0 STEP -1
        W = W + A2[I] / 3
    NEXT
    Q = W / 13
    R = W // 13
    W3 = A2[7] - A2[0]
    PROD = A1[9] * A1[8]
    GOSUB LEVEL1
    HITS = 0
    FOR I = 0 TO 9
        SELECT A1[I]
        CASE 3, 28
            HITS = HITS + 1
        CASE 100 TO 180
            HITS = HITS + 10
        CASE > 200
            HITS = HITS + 100
        END SELECT
    NEXT
    FLG = 0
    IF W3 > 40000 AND HITS <> 0 THEN FLG = 1
    S = 0
    J = 1
    WHILE J <> 0
        S = S + 1
        J = J << 1
    WEND
    FB = FLG
    B = LOOKUP S, [5, 6, 7, 8, 9, 10, 11, 12, 13]
FINISH:
    GOTO FINISH
LEVEL1:
    LV = 1
    GOSUB LEVEL2
    LV = LV + 1
    RETURN
LEVEL2:
    LV = LV * 10
    RETURN
