' A greenhouse controller on a 16F628A: the set point and band come from EDATA through EREAD, twelve
' temperatures from a DATA table through READ; a heater and a fan on PORTB switch with hysteresis,
' each step's heater state is kept in a BYTE array and packed into a WORD mask with shifts, the sum,
' the DWORD sum of squares, the spread (with the mean square split off, as a DWORD takes three parts
' at most), the mean with its remainder and the extremes are kept, LOOKDOWN finds the mean's band,
' and a report leaves through the USART. Padding puts the working variables in banks 1 and 2.
' device: 16F628A
' cycles: 260000
' serial: PORTB.2 9600
' expect-serial: "H=1 F=0 N=6 R=2 S=250 Q=5322 V=114 A=20 r=10 X=26 L=16 M=$E07 %111000000111 B=2\r\n"
' expect: SUM = 250
' expect: SQ = 5322
' expect: SPREAD = 114
' expect: MASK = 3591
' expect: BANDAT = 2
' expect: ONCOUNT = 6
' expect-pin: PORTB.4 = 1
' expect-pin: PORTB.5 = 0
DEVICE 16F628A
XTAL 4
DECLARE HSERIAL_BAUD 9600
EDATA 22, 2
DIM HISTORY[70] AS BYTE       ' bank 0 is full after this
DIM SP AS BYTE
DIM BAND AS BYTE
DIM T AS BYTE
DIM I AS BYTE
DIM HB[12] AS BYTE
DIM HEATER AS PORTB.4
DIM FAN AS PORTB.5
DIM ONCOUNT AS BYTE
DIM FANRUNS AS BYTE
DIM SUM AS WORD
DIM SPARE[60] AS BYTE         ' and bank 1 after this
DIM SQ AS DWORD
DIM MEANSQ AS WORD
DIM SPREAD AS DWORD
DIM AVG AS WORD
DIM REST AS BYTE
DIM HI AS BYTE
DIM LO AS BYTE
DIM MASK AS WORD
DIM BANDAT AS BYTE
TRISB = %11001011
CMCON = 7
SP = EREAD 0
BAND = EREAD 1
DATA 18, 19, 21, 23, 25, 26, 24, 22, 20, 19, 17, 16
HEATER = 0 : FAN = 0
ONCOUNT = 0 : FANRUNS = 0 : SUM = 0 : SQ = 0 : HI = 0 : LO = 255
FOR I = 0 TO 11
    READ T
    IF T < SP - BAND THEN
        HEATER = 1
    ELSEIF T >= SP THEN
        HEATER = 0
    ENDIF
    IF T > SP + BAND + 1 THEN
        FAN = 1
    ELSEIF T <= SP THEN
        FAN = 0
    ENDIF
    HB[I] = HEATER
    IF HEATER = 1 THEN INC ONCOUNT
    IF FAN = 1 THEN INC FANRUNS
    GOSUB TALLY
NEXT
MEANSQ = SUM * SUM / 12
SPREAD = SQ - MEANSQ
AVG = SUM / 12
REST = SUM // 12
MASK = 0
FOR I = 0 TO 11
    IF HB[I] = 1 THEN MASK = MASK | (1 << I)
NEXT
LOOKDOWN AVG, [10, 15, 20, 25, 30], BANDAT
HRSOUT "H=", DEC HEATER, " F=", DEC FAN, " N=", DEC ONCOUNT, " R=", DEC FANRUNS, " S=", DEC SUM
HRSOUT " Q=", DEC SQ, " V=", DEC SPREAD, " A=", DEC AVG, " r=", DEC REST, " X=", DEC HI, " L=", DEC LO
HRSOUT " M=$", HEX MASK, " %", BIN MASK, " B=", DEC BANDAT, 13, 10
END

TALLY:
    SUM = SUM + T
    SQ = SQ + T * T
    HI = HI MAX T
    LO = LO MIN T
    RETURN
