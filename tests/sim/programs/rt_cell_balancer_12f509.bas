' A four-cell balancer on a 12F509: the cell voltages (in tens of millivolts) come from LOOKUPL into a
' WORD array, the loop keeps the total and the extremes with MAX and MIN, the cells more than 10
' above the lowest set bits of a balance mask with SETBIT, a WHILE loop counts them, the mean comes
' with / and //, three mask bits drive GPIO pins, and a report leaves on a software serial pin with
' DEC and the total's digits taken one by one with DIG. The WORD array starts at the end of the first
' RAM bank and runs into the second, where the other variables follow.
' device: 12F509
' cycles: 90000
' serial: GPIO.5 9600
' expect-serial: "T=1635 H=420 L=398 S=22 B=9 N=2 A=408 r=3 D=1635\r"
' expect: TOTAL = 1635
' expect: BAL = 9
' expect: CELLS#0 = 412
' expect: CELLS#3 = 420
' expect-pin: GPIO.0 = 1
' expect-pin: GPIO.1 = 0
' expect-pin: GPIO.2 = 1
DEVICE 12F509
XTAL 4
DECLARE RSOUT_PIN GPIO.5
DECLARE SERIAL_BAUD 9600
DECLARE RSOUT_MODE TRUE
CONFIG IntRC_OSC, WDT_OFF, MCLRE_OFF, CP_OFF
DIM CELLS[4] AS WORD
DIM I AS BYTE
DIM TOTAL AS WORD
DIM HI AS WORD
DIM LO AS WORD
DIM BAL AS BYTE
DIM N AS BYTE
DIM AVG AS WORD
OPTION_REG = %11011111        ' GP2 is a pin, not the timer's clock input
TRISIO = %00111000
HIGH GPIO.5
TOTAL = 0 : HI = 0 : LO = 65535
FOR I = 0 TO 3
    LOOKUPL I, [412, 398, 405, 420], CELLS[I]
    TOTAL = TOTAL + CELLS[I]
    HI = HI MAX CELLS[I]
    LO = LO MIN CELLS[I]
NEXT
BAL = 0
FOR I = 0 TO 3
    IF CELLS[I] > LO + 10 THEN SETBIT BAL, I
NEXT
N = 0 : I = BAL
WHILE I <> 0
    IF I.0 = 1 THEN INC N
    I = I >> 1
WEND
AVG = TOTAL / 4
GPIO.0 = BAL.0
GPIO.1 = BAL.2
GPIO.2 = BAL.3
RSOUT "T=", DEC TOTAL, " H=", DEC HI, " L=", DEC LO, " S=", DEC HI - LO, " B=", DEC BAL, " N=", DEC N
RSOUT " A=", DEC AVG, " r=", DEC TOTAL // 4, " D=", DEC TOTAL DIG 3, DEC TOTAL DIG 2, DEC TOTAL DIG 1, DEC TOTAL DIG 0, 13
END
