' A settings reader as users write it, on three parts: EDATA preloaded and read back, a WORD and a byte
' written by EWRITE and read byte by byte, LDATA tables of bytes and WORDs read by LREAD with offsets,
' DATA read into a BYTE, a WORD and a character, RESTORE, LOOKUP and LOOKUPL with a variable among
' the constants.
' device: 16F877A 18F452 16F628A
' cycles: 3000000
' end: FINISH
' expect: E0 = 11
' expect: E1 = 22
' expect: E2 = 81
' expect: EW = 4660
' expect: B = 77
' expect: SUM = 100
' expect: L1 = 40
' expect: L2 = 2000
' expect: ACC = 776
' expect: K1 = 5
' expect: K2 = 102
' expect: W2 = 3000
DEVICE 16F877A
DIM B AS BYTE
DIM B2 AS BYTE
DIM I AS BYTE
DIM W AS WORD
DIM W2 AS WORD
DIM SUM AS WORD
DIM E0 AS BYTE
DIM E1 AS BYTE
DIM E2 AS BYTE
DIM EW AS WORD
DIM L1 AS BYTE
DIM L2 AS WORD
DIM K1 AS BYTE
DIM K2 AS BYTE
DIM K3 AS BYTE
DIM RB AS BYTE
DIM RW AS WORD
DIM ACC AS WORD
EDATA 11, 22, "Q"
    DATA 5, 6, WORD 700, "AB"
    GOTO START
TBL: LDATA 10, 20, 30, 40
WT: LDATA WORD 1000, WORD 2000, WORD 3000
START:
    E0 = EREAD 0
    E1 = EREAD 1
    E2 = EREAD 2
    W = 4660
    EWRITE 10, [W, 77]
    EW = EREAD 10
    EW.HIGHBYTE = EREAD 11
    B = EREAD 12
    SUM = 0
    FOR I = 0 TO 3
        SUM = SUM + LREAD TBL + I
    NEXT
    L1 = LREAD TBL + 3
    L2 = LREAD WT + 2
    READ RB
    READ B2
    READ RW
    READ K3
    ACC = RB + B2 + RW + K3
    RESTORE
    READ K1
    I = 2
    K2 = LOOKUP I, [100, 101, 102, 103]
    W2 = LOOKUPL I, [1000, W, 3000, 4000]
FINISH:
    GOTO FINISH
