' An energy logger on an 18F452: a hundred WORD readings and a 250-byte history (past the first 256
' bytes of RAM, indexed by a WORD) are filled by FOR loops, the energy summed into a DWORD with a
' weight chosen by a bit test, the peak found in a GOSUB, the history folded with XOR and a WORD sum, a
' FOR with a negative STEP samples it, a weight comes from an LDATA table through LREAD, ABS takes a
' difference, SELECT CASE grades the DWORD, the DWORD goes through the EEPROM, a FLOAT average is
' printed with two decimals and the rest in decimal, hexadecimal and binary over the USART.
' device: 18F452
' xtal: 20
' cycles: 500000
' serial: PORTC.6 19200
' expect-serial: "E=581950 $8E13E P=4163@99 X=%00001111 S=31251 N=20 M=2466 W=250 D=370 C=3 B=581950 A=2327.80\r\n"
' expect: ENERGY = 581950
' expect: PEAK = 4163
' expect: PEAKAT = 99
' expect: FOLD = 15
' expect: TOTAL = 31251
' expect: SAMPLES = 20
' expect: SAMPLED = 2466
' expect: WEIGHT = 250
' expect: DIFF = 370
' expect: GRADE = 3
' expect: EBACK = 581950
' expect: HIST#249 = 207
' expect: READINGS#99 = 4163
' expect-float: AVG = 2327.8 ~ 0.001
DEVICE 18F452
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM HIST[250] AS BYTE
DIM READINGS[100] AS WORD
DIM I AS BYTE
DIM J AS WORD
DIM K AS BYTE
DIM ENERGY AS DWORD
DIM PEAK AS WORD
DIM PEAKAT AS BYTE
DIM FOLD AS BYTE
DIM TOTAL AS WORD
DIM SAMPLES AS BYTE
DIM SAMPLED AS WORD
DIM C0 AS WORD
DIM C1 AS WORD
DIM C2 AS WORD
DIM C3 AS WORD
DIM WEIGHT AS WORD
DIM DIFF AS WORD
DIM GRADE AS BYTE
DIM EBACK AS DWORD
DIM AVG AS FLOAT
DIM SJ AS WORD
GOTO MAIN
COEF: LDATA WORD 3, WORD 250, WORD 1000, WORD 7
MAIN:
TRISC.6 = 0
FOR I = 0 TO 99
    READINGS[I] = I * 37 + 500
NEXT
ENERGY = 0
FOR I = 0 TO 99
    IF I.0 = 0 THEN
        ENERGY = ENERGY + READINGS[I] * 3
    ELSE
        ENERGY = ENERGY + READINGS[I] * 2
    ENDIF
NEXT
GOSUB FINDPEAK
FOR J = 0 TO 249
    HIST[J] = J * 7
NEXT
FOLD = 0 : TOTAL = 0
J = 0
WHILE J < 250
    FOLD = FOLD ^ HIST[J]
    TOTAL = TOTAL + HIST[J]
    INC J
WEND
SAMPLES = 0 : SAMPLED = 0
SJ = 249
REPEAT
    INC SAMPLES
    SAMPLED = SAMPLED + HIST[SJ]
    IF SJ < 13 THEN BREAK
    SJ = SJ - 13
UNTIL SJ > 249
C0 = LREAD COEF
C1 = LREAD COEF + 2
C2 = LREAD COEF + 4
C3 = LREAD COEF + 6
WEIGHT = (C0 * C1 + C2) / C3
DIFF = ABS READINGS[10] - READINGS[20]
SELECT CASE ENERGY
    CASE < 100000 : GRADE = 1
    CASE 100000 TO 500000 : GRADE = 2
    CASE ELSE : GRADE = 3
ENDSELECT
EWRITE 8, [ENERGY]
EBACK = EREAD 8
AVG = ENERGY
AVG = AVG / 250
HRSOUT "E=", DEC ENERGY, " $", HEX ENERGY, " P=", DEC PEAK, "@", DEC PEAKAT, " X=%", BIN8 FOLD
HRSOUT " S=", DEC TOTAL, " N=", DEC SAMPLES, " M=", DEC SAMPLED, " W=", DEC WEIGHT, " D=", DEC DIFF
HRSOUT " C=", DEC GRADE, " B=", DEC EBACK, " A=", DEC2 AVG, 13, 10
END

FINDPEAK:
    PEAK = 0
    FOR K = 0 TO 99
        IF READINGS[K] > PEAK THEN
            PEAK = READINGS[K]
            PEAKAT = K
        ENDIF
    NEXT
    RETURN
