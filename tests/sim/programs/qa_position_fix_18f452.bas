' A position fix on an 18F452: signed east and north offsets arrive as text over the hardware
' serial port ("E=300,N=-400;"), are read with HSERIN's DEC items (a leading minus sign taken), and the distance (SQR of
' the sum of squares) and the bearing (ATAN, turned into degrees and brought into 0 to 360) are
' computed in FLOAT; a SELECT CASE on the bearing names the compass point from a DATA table of
' letters, and the fix goes back as text with two decimals.
' device: 18F452
' xtal: 20
' cycles: 3000000
' serial-in: PORTC.7 9600 at 3000 gap 2 "E=300,N=-400;"
' serial: PORTC.6 9600
' expect-serial: "D=500.00 B=143.13 SE\r\n"
' expect: EAST = 300
' expect: NORTH = -400
' expect: POINT = 3
' expect-float: DISTANCE = 500 ~ 0.001
' expect-float: BEARING = 143.1301 ~ 0.001
DEVICE 18F452
XTAL 20
DECLARE HSERIAL_BAUD 9600
SYMBOL DEGREES = 57.29578
DIM EAST AS WORD
DIM NORTH AS WORD
DIM FE AS FLOAT
DIM FN AS FLOAT
DIM DISTANCE AS FLOAT
DIM SQUARE AS FLOAT
DIM BEARING AS FLOAT
DIM POINT AS BYTE
DIM LETTER1 AS BYTE
DIM LETTER2 AS BYTE
DATA "N", " ", "N", "E", "E", " ", "S", "E", "S", " ", "S", "W", "W", " ", "N", "W"
TRISC.6 = 0
HSERIN [WAIT("E="), DEC EAST, WAIT("N="), DEC NORTH]
FE = EAST.WORD
FN = NORTH.WORD
IF EAST.15 = 1 THEN FE = FE - 65536
IF NORTH.15 = 1 THEN FN = FN - 65536
DISTANCE = FE * FE
SQUARE = FN * FN
DISTANCE = DISTANCE + SQUARE
DISTANCE = SQR(DISTANCE)
' The bearing is measured clockwise from north: atan(east / north), corrected by quadrant
IF FN = 0 THEN
    BEARING = 90
    IF FE < 0 THEN BEARING = 270
ELSE
    BEARING = ATAN(FE / FN) * DEGREES
    IF FN < 0 THEN BEARING = BEARING + 180
    IF BEARING < 0 THEN BEARING = BEARING + 360
ENDIF
SELECT CASE BEARING
    CASE < 22.5
        POINT = 0
    CASE < 67.5
        POINT = 1
    CASE < 112.5
        POINT = 2
    CASE < 157.5
        POINT = 3
    CASE < 202.5
        POINT = 4
    CASE < 247.5
        POINT = 5
    CASE < 292.5
        POINT = 6
    CASE < 337.5
        POINT = 7
    CASE ELSE
        POINT = 0
ENDSELECT
RESTORE POINT * 2
READ LETTER1
READ LETTER2
HSEROUT ["D=", DEC2 DISTANCE, " B=", DEC2 BEARING, " ", LETTER1]
IF LETTER2 <> " " THEN HSEROUT [LETTER2]
HSEROUT [13, 10]
END
