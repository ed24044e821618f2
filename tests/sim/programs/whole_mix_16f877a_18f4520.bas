' A mix on a 14-bit and a PIC18 part: text round trips, DWORD digits, nested loops with BREAK, WORD
' tables across banks, bit flags.
' device: 16F877A 18F4520
' cycles: 3000000
' end: FINISH
' expect: DIGS = 25
' expect: D2 = 3141592
' expect: FOUND = 47
' expect: HITS = 9
' expect: FLIPS = 7
' expect: W2 = 19501
' expect: MX = 3141592
' expect: MN = 70000
' expect: K = 47
DEVICE 16F877A
XTAL 20
DIM BUF[12] AS BYTE
DIM BIG[100] AS WORD
DIM I AS BYTE
DIM J AS BYTE
DIM K AS BYTE
DIM W AS WORD
DIM W2 AS WORD
DIM D AS DWORD
DIM D2 AS DWORD
DIM DIGS AS WORD
DIM HITS AS BYTE
DIM FOUND AS BYTE
DIM FL AS BIT
DIM FLIPS AS BYTE
DIM TAB AS WORD
DIM MX AS DWORD
DIM MN AS DWORD
    D = 3141592
    DIGS = 0
    FOR I = 0 TO 6
        DIGS = DIGS + (D DIG I)
    NEXT
    STRN BUF = STR$(DEC D)
    D2 = VAL(BUF, DEC)
    FOR I = 0 TO 99
        BIG[I] = I * I + 7
    NEXT
    FOUND = 255
    FOR I = 0 TO 9
        FOR J = 0 TO 9
            K = I * 10 + J
            IF BIG[K] = 2216 THEN FOUND = K : BREAK
        NEXT
        IF FOUND <> 255 THEN BREAK
    NEXT
    HITS = 0
    FOR W = 1000 TO 0 STEP -125
        INC HITS
    NEXT
    FL = 0
    FLIPS = 0
    FOR I = 1 TO 13
        FL = ~FL
        IF FL = 1 THEN INC FLIPS
    NEXT
    W2 = 0
    FOR I = 0 TO 5
        TAB = LOOKUPL I, [100, 2000, 30000, 400, 5, 65000]
        W2 = W2 + TAB / 5
    NEXT
    MX = D MAX 70000
    MN = D MIN 70000
FINISH:
    GOTO FINISH
