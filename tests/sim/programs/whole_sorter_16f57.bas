' 12-bit: sort a table of WORDs read through LOOKUPL, checksum with shifts, nested GOSUB, SELECT.
' device: 16F57
' cycles: 3000000
' end: FINISH
' expect: S0 = 1
' expect: S9 = 65535
' expect: SUMB = 1208
' expect: CLS_ = 85
' expect: POS = 4
' expect: DIV = 714
' expect: MODV = 2
DEVICE 16F57
DIM T[8] AS WORD
DIM B[8] AS BYTE
DIM I AS BYTE
DIM J AS BYTE
DIM W AS WORD
DIM X AS WORD
DIM SWAPS AS BYTE
DIM S0 AS WORD
DIM S9 AS WORD
DIM SUMB AS WORD
DIM CLS_ AS BYTE
DIM POS AS BYTE
DIM DIV AS WORD
DIM MODV AS BYTE
    FOR I = 0 TO 7
        T[I] = LOOKUPL I, [5000, 12, 700, 65535, 3, 4096, 999, 1]
    NEXT
    GOSUB SORT
    S0 = T[0]
    S9 = T[7]
    FOR I = 0 TO 7
        B[I] = LOOKUP I, [9, 200, 17, 4, 88, 255, 0, 31]
    NEXT
    SUMB = 0
    FOR I = 0 TO 7
        SUMB = SUMB + (B[I] << 1)
        SELECT CASE B[I]
            CASE 0
                CLS_ = CLS_ + 1
            CASE 1 TO 63
                CLS_ = CLS_ + 10
            CASE ELSE
                CLS_ = CLS_ + 100
        END SELECT
    NEXT
    POS = LOOKDOWN 88, [9, 200, 17, 4, 88, 255]
    DIV = T[6] / 7
    MODV = T[6] // 7
FINISH:
    GOTO FINISH
SORT:
    REPEAT
        SWAPS = 0
        FOR J = 0 TO 6
            GOSUB CMPSWAP
        NEXT
    UNTIL SWAPS = 0
    RETURN
CMPSWAP:
    W = T[J]
    X = T[J + 1]
    IF W > X THEN
        T[J] = X
        T[J + 1] = W
        INC SWAPS
    ENDIF
    RETURN
