' A report sent by the hardware serial port: FLOAT readings scaled and printed with their decimals
' cut, a DWORD sum and its signed negation, HEX and BIN items with digit counts, a number written
' into text by STR$ and read back by VAL, a text array sent by STR, a loop left by BREAK and the
' prefixed items IDEC and IHEX.
' device: 16F877A 18F452
' xtal: 20
' cycles: 8000000
' end: FINISH
' serial: PORTC.6 19200
' expect-serial: "C=153.00 F=307.3\r\nS=385 N=-385 H=0264 B=00001011\r\nV=386 T=385\r\nL=3 Q=-3.12 I=#7 X=$FF\r\n"
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
TRISC = %10111111
DIM TC AS FLOAT
DIM TF AS FLOAT
DIM RAW AS WORD
DIM I AS BYTE
DIM SD AS DWORD
DIM ACC AS DWORD
DIM BUF[12] AS BYTE
DIM V AS WORD
DIM SB AS BYTE
    RAW = 612
    TC = RAW * 0.25
    TF = TC * 1.8 + 32.0
    HSEROUT ["C=", DEC2 TC, " F=", DEC1 TF, 13, 10]
    ACC = 0
    FOR I = 1 TO 10
        ACC = ACC + I * I
    NEXT
    SD = 0 - ACC
    HSEROUT ["S=", DEC ACC, " N=", SDEC SD, " H=", HEX4 RAW, " B=", BIN8 I, 13, 10]
    STRN BUF = STR$(DEC ACC)
    V = VAL(BUF, DEC)
    V = V + 1
    HSEROUT ["V=", DEC V, " T=", STR BUF, 13, 10]
    SB = 0
    FOR I = 0 TO 9
        IF BUF[I] = 0 THEN BREAK
        SB = SB + 1
    NEXT
    TC = -12.5
    TF = TC / 4
    HSEROUT ["L=", DEC SB, " Q=", DEC2 TF, " I=", IDEC 7, " X=", IHEX2 255, 13, 10]
FINISH:
    GOTO FINISH
