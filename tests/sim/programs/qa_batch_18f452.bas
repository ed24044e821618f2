' A batch counter on an 18F452: the batch size arrives as text over the hardware serial port
' ("N=01234"), is turned into a number with VAL, a 200-byte history and a 120-word weight table
' (both past the first 256 bytes of RAM) are filled with WORD indexes, the weights summed into a
' DWORD, averaged as a FLOAT, the sum turned back into text with STR$ and echoed character by
' character, and a report of DWORD, FLOAT and hex numbers sent.
' device: 18F452
' xtal: 20
' cycles: 3000000
' serial-in: PORTC.7 9600 at 3000 gap 2 "xN=01234"
' serial: PORTC.6 9600
' expect-serial: "SUM=505080 N=1234 M=4209.00 P=341.085 C=48 T=85 W=7184\r\n"
' expect: BATCH = 1234
' expect: SUMW = 505080
' expect: CHECK = $48
' expect: TAIL = 85
' expect: LENGTH = 6
' expect: WEIGHTS#119 = 7184
' expect-float: MEAN = 4209
' expect-float: PERCENT = 341.0859 ~ 0.0001
DEVICE 18F452
XTAL 20
DECLARE HSERIAL_BAUD 9600
DIM HISTORY[200] AS BYTE
DIM WEIGHTS[120] AS WORD
DIM TEXT[6] AS BYTE
DIM REPLY[12] AS BYTE
DIM IDX AS WORD
DIM K AS BYTE
DIM BATCH AS WORD
DIM SUMW AS DWORD
DIM MEAN AS FLOAT
DIM PERCENT AS FLOAT
DIM CHECK AS BYTE
DIM TAIL AS BYTE
DIM LENGTH AS BYTE
DIM CH AS BYTE
TRISC.6 = 0
HSERIN [WAIT("N="), STR TEXT\5]
TEXT[5] = 0
BATCH = VAL(TEXT, DEC)
' The history holds the low byte of each index times three
FOR IDX = 0 TO 199
    HISTORY[IDX] = IDX * 3
NEXT
CHECK = 0
FOR IDX = 0 TO 199
    CHECK = CHECK ^ HISTORY[IDX]
NEXT
TAIL = HISTORY[199]
' Each weight is the batch size plus fifty per step
SUMW = 0
FOR K = 0 TO 119
    WEIGHTS[K] = K * 50 + BATCH
    SUMW = SUMW + WEIGHTS[K]
NEXT
MEAN = SUMW
MEAN = MEAN / 120
PERCENT = MEAN * 100
PERCENT = PERCENT / BATCH
STR REPLY = STR$(DEC SUMW)
HSEROUT ["SUM="]
LENGTH = 0
WHILE REPLY[LENGTH] <> 0
    CH = REPLY[LENGTH]
    HSEROUT [CH]
    INC LENGTH
WEND
HSEROUT [" N=", DEC BATCH, " M=", DEC2 MEAN, " P=", DEC3 PERCENT, _
         " C=", HEX2 CHECK, " T=", DEC TAIL, " W=", DEC WEIGHTS[119], 13, 10]
END
