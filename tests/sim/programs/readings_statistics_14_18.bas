' A logger's statistics on three parts: a WORD array filled by a formula with a remainder, the sum
' in a DWORD, the largest and smallest by IF, a SELECT with ranges counting into a BYTE array, a
' checksum subroutine over the bytes of each reading, a DWORD product and quotient, a negation, bit
' flags shifted through a byte, WHILE and REPEAT loops, LOOKUP and LOOKDOWNL.
' device: 16F877A 18F452 16F628A
' cycles: 3000000
' end: FINISH
' expect: AVG = 493
' expect: MX = 937
' expect: MN = 97
' expect: SPAN = 840
' expect: CHK = 26
' expect: DL = 1126857
' expect: NEG = 65043
' expect: BITS = 152
' expect: J = 200
' expect: V = 70
' expect: W2 = 3
DEVICE 16F877A
DIM RDG[16] AS WORD
DIM CNT[4] AS BYTE
DIM I AS BYTE
DIM J AS BYTE
DIM SUMD AS DWORD
DIM AVG AS WORD
DIM MX AS WORD
DIM MN AS WORD
DIM CHK AS BYTE
DIM T AS WORD
DIM SPAN AS WORD
DIM SC AS BYTE
DIM DL AS DWORD
DIM NEG AS WORD
DIM FL AS BIT
DIM BITS AS BYTE
DIM V AS BYTE
DIM W2 AS WORD
    FOR I = 0 TO 15
        RDG[I] = (I * 613 + 97) // 1024
        T = I * 3
        RDG[I] = RDG[I] + T
    NEXT
    SUMD = 0 : MX = 0 : MN = 65535
    FOR I = 0 TO 15
        SUMD = SUMD + RDG[I]
        IF RDG[I] > MX THEN MX = RDG[I]
        IF RDG[I] < MN THEN MN = RDG[I]
        SELECT RDG[I]
        CASE < 256
            INC CNT[0]
        CASE 256 TO 511
            INC CNT[1]
        CASE 512 TO 767
            INC CNT[2]
        CASE ELSE
            INC CNT[3]
        END SELECT
    NEXT
    AVG = SUMD / 16
    SPAN = MX - MN
    GOSUB CHECKSUM
    DL = SUMD * 1000
    DL = DL / 7
    NEG = 0 - AVG
    FL = 0
    BITS = 0
    FOR I = 0 TO 7
        IF CNT[I >> 1] > 3 THEN
            BITS.0 = 1
        ENDIF
        BITS = BITS << 1
    NEXT
    J = 0
    WHILE J < 200
        J = J + 17
    WEND
    REPEAT
        DEC J
    UNTIL J // 10 = 0
    V = LOOKUP CNT[2], [10, 20, 30, 40, 50, 60, 70]
    W2 = LOOKDOWNL SPAN, [100, 500, 1000, SPAN]

FINISH:
    GOTO FINISH
CHECKSUM:
    CHK = 0
    FOR I = 0 TO 15
        T = RDG[I]
        CHK = CHK ^ T.LOWBYTE
        CHK = CHK + T.HIGHBYTE
    NEXT
    RETURN
