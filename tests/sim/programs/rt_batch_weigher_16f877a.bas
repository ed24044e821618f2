' A batch weigher on a 16F877A: twelve WORD readings come from a DATA table into a WORD array in
' bank 0, the working variables sit behind padding in banks 1, 2 and 3; the program sums them into
' a DWORD, keeps the smallest and largest with MIN and MAX, folds a rotating check byte, counts
' the readings far from the mean in a GOSUB, grades the span with SELECT CASE, takes a limit from
' LOOKUPL, scales with * and // , keeps the result in the EEPROM and reports over the USART.
' device: 16F877A
' xtal: 20
' cycles: 1100000
' serial: PORTC.6 9600
' expect-serial: "T=6312 A=526 N=487 X=640 S=153 C=$7C B=%01111100 O=8 D=406 G=3 L=40000 K=1643 M=6 E=526 Q=124 Z=06312 H=1 W=0\r\n"
' expect: TOTAL = 6312
' expect: AVG = 526
' expect: SPAN = 153
' expect: CRC = 124
' expect: OVER = 8
' expect: DEV = 406
' expect: GRADE = 3
' expect: LIMIT = 40000
' expect: EBACK = 526
' expect: CBACK = 124
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 9600
DIM RAW[12] AS WORD
DIM PAD0[60] AS BYTE          ' fills bank 0: what follows lies in banks 1 to 3
DIM I AS BYTE
DIM R AS WORD
DIM TOTAL AS DWORD
DIM MINV AS WORD
DIM MAXV AS WORD
DIM PAD1[70] AS BYTE
DIM AVG AS WORD
DIM SPAN AS WORD
DIM CRC AS BYTE
DIM D AS WORD
DIM OVER AS BYTE
DIM DEV AS WORD
DIM PAD2[80] AS BYTE
DIM GRADE AS BYTE
DIM LIMIT AS WORD
DIM SCALED AS WORD
DIM REST AS BYTE
DIM EBACK AS WORD
DIM CBACK AS BYTE
DIM FLAGS AS BYTE
DIM HEAVY AS BIT
DIM LIGHT AS BIT
TRISC.6 = 0
DATA WORD 512, WORD 498, WORD 530, WORD 505, WORD 611, WORD 487
DATA WORD 520, WORD 499, WORD 502, WORD 640, WORD 515, WORD 493
FOR I = 0 TO 11
    READ R
    RAW[I] = R
NEXT I
TOTAL = 0 : MINV = $FFFF : MAXV = 0 : CRC = 0
FOR I = 0 TO 11
    TOTAL = TOTAL + RAW[I]
    MINV = MINV MIN RAW[I]
    MAXV = MAXV MAX RAW[I]
    CRC = CRC ^ RAW[I]
    CRC = (CRC << 1) | (CRC >> 7)
NEXT I
AVG = TOTAL / 12
SPAN = MAXV - MINV
GOSUB DEVIATIONS
SELECT CASE SPAN
    CASE < 50
        GRADE = 1
    CASE 50 TO 150
        GRADE = 2
    CASE ELSE
        GRADE = 3
ENDSELECT
LOOKUPL GRADE, [0, 1000, 2500, 40000], LIMIT
SCALED = AVG * 25 / 8
REST = AVG * 25 // 8
HEAVY = 0 : LIGHT = 0
IF TOTAL > 6000 AND SPAN > 100 THEN HEAVY = 1
IF TOTAL < 6000 OR SPAN < 10 THEN LIGHT = 1
EWRITE 16, [AVG, CRC]
EBACK = EREAD 16
CBACK = EREAD 18
HRSOUT "T=", DEC TOTAL, " A=", DEC AVG, " N=", DEC MINV, " X=", DEC MAXV, " S=", DEC SPAN
HRSOUT " C=$", HEX2 CRC, " B=%", BIN8 CRC, " O=", DEC OVER, " D=", DEC DEV, " G=", DEC GRADE
HRSOUT " L=", DEC LIMIT, " K=", DEC SCALED, " M=", DEC REST, " E=", DEC EBACK, " Q=", DEC CBACK
HRSOUT " Z=", DEC TOTAL DIG 4, DEC TOTAL DIG 3, DEC TOTAL DIG 2, DEC TOTAL DIG 1, DEC TOTAL DIG 0, " H=", DEC HEAVY, " W=", DEC LIGHT, 13, 10
END

DEVIATIONS:
    OVER = 0 : DEV = 0
    I = 0
    WHILE I < 12
        IF RAW[I] > AVG THEN
            D = RAW[I] - AVG
        ELSE
            D = AVG - RAW[I]
        ENDIF
        IF D > 20 THEN INC OVER
        DEV = DEV + D
        INC I
    WEND
    RETURN
