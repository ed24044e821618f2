' A data logger: readings in a WORD array across banks, statistics in DWORD and FLOAT.
' device: 16F877A
' end: FINISH
' cycles: 3000000
' expect: TOTAL = 26160
' expect: LOWEST = 20
' expect: HIGHEST = 971
' expect: MEAN = 545
' expect: LOWCNT = 10
' expect: MIDCNT = 17
' expect: HIGHCNT = 21
' expect: SCALED = 1137
' expect: CHK = 4204
' expect: FLAGS = 3
DEVICE 16F877A
XTAL = 20
DIM PAD[70] AS BYTE
DIM READ_[48] AS WORD
DIM I AS BYTE
DIM J AS BYTE
DIM R AS WORD
DIM TOTAL AS DWORD
DIM LOWEST AS WORD
DIM HIGHEST AS WORD
DIM MEAN AS WORD
DIM FMEAN AS FLOAT
DIM LOWCNT AS BYTE
DIM MIDCNT AS BYTE
DIM HIGHCNT AS BYTE
DIM SCALED AS WORD
DIM CHK AS WORD
DIM FLAGS AS BYTE
DIM OK AS BIT
SYMBOL SEED_ = 12345
    R = SEED_
    FOR I = 0 TO 47
        GOSUB NEXTRAND
        READ_[I] = R // 1000 + 10
        PAD[I] = I * 3
    NEXT
    TOTAL = 0
    LOWEST = 65535
    HIGHEST = 0
    FOR I = 0 TO 47
        R = READ_[I]
        TOTAL = TOTAL + R
        LOWEST = LOWEST MIN R
        IF R > HIGHEST THEN HIGHEST = R
        SELECT CASE R
            CASE < 300
                INC LOWCNT
            CASE 300 TO 699
                INC MIDCNT
            CASE ELSE
                INC HIGHCNT
        END SELECT
    NEXT
    FMEAN = TOTAL
    FMEAN = FMEAN / 48.0
    MEAN = FMEAN
    SCALED = HIGHEST */ 300
    CHK = 0
    J = 0
    WHILE J < 48
        CHK = CHK ^ READ_[J]
        CHK = CHK + PAD[J]
        J = J + 1
    WEND
    OK = 0
    IF MEAN > LOWEST AND MEAN < HIGHEST THEN OK = 1
    FLAGS = OK
    IF LOWCNT + MIDCNT + HIGHCNT = 48 THEN FLAGS = FLAGS | 2
FINISH:
    GOTO FINISH
NEXTRAND:
    ' 16-bit xorshift
    R = R ^ (R << 7)
    R = R ^ (R >> 9)
    R = R ^ (R << 8)
    RETURN
