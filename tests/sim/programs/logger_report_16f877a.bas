' A data logger as a user writes it: DATA read into a WORD array, statistics in a subroutine (WHILE,
' IF on array elements, a DWORD total divided back to a WORD), FLOAT scaling, IF/ELSEIF/ELSE feeding
' SELECT CASE, LOOKUP and LOOKDOWN on the result, a REPEAT loop toggling a SYMBOL pin, and a report
' of numbers and text over the hardware serial port, its item list continued on a second line.
' device: 16F877A
' xtal: 20
' cycles: 2000000
' serial: PORTC.6 9600
' expect-serial: "AVG=435 PK=1010 LO=50 N=3 G=M\r\n"
' expect: TOTAL = 3480
' expect: AVG = 435
' expect: GRADE = 2
' expect: LETTER = 77
' expect: RAW = 20
' expect: POS = 1
' expect: LOOPS = 3
' expect-float: MEAN = 435
' expect-float: SCALED = 1087.5
' expect-pin: PORTB.0 = 1
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 9600
SYMBOL LED = PORTB.0
SYMBOL COUNT_MAX = 8
LIMIT CON 500
DIM SAMPLES[COUNT_MAX] AS WORD
DIM I AS BYTE
DIM TOTAL AS DWORD
DIM AVG AS WORD
DIM PEAK AS WORD
DIM LOWEST AS WORD
DIM OVER AS BYTE
DIM GRADE AS BYTE
DIM LETTER AS BYTE
DIM POS AS BYTE
DIM ALARM AS BIT
DIM MEAN AS FLOAT
DIM SCALED AS FLOAT
DIM LOOPS AS BYTE
DIM RAW AS BYTE
DATA 10, 50, 100, 150, 200, 250, 30, 60
OUTPUT PORTC.6
LOW LED
' Fill the table from DATA
FOR I = 0 TO COUNT_MAX - 1
    READ RAW
    SAMPLES[I] = RAW * 4 + 10   ' scale a raw reading
NEXT I
GOSUB STATS
MEAN = TOTAL
MEAN = MEAN / COUNT_MAX
SCALED = MEAN * 2.5
' Classify the average
IF AVG > LIMIT THEN
    GRADE = 3
ELSEIF AVG > 200 THEN
    GRADE = 2
ELSE
    GRADE = 1
ENDIF
SELECT CASE GRADE
    CASE 1
        LETTER = "L"
    CASE 2
        LETTER = "M"
    CASE ELSE
        LETTER = "H"
ENDSELECT
LOOKUP GRADE, [0, 10, 20, 30], RAW
LOOKDOWN LETTER, ["LMH"], POS
LOOPS = 0
REPEAT
    TOGGLE LED
    DELAYMS 1
    INC LOOPS
UNTIL LOOPS = 3
HSEROUT ["AVG=", DEC AVG, " PK=", DEC PEAK, " LO=", DEC LOWEST, _
         " N=", DEC OVER, " G=", LETTER, 13, 10]
END

STATS:
    TOTAL = 0 : PEAK = 0 : LOWEST = $FFFF : OVER = 0
    I = 0
    WHILE I < COUNT_MAX
        TOTAL = TOTAL + SAMPLES[I]
        IF SAMPLES[I] > PEAK THEN PEAK = SAMPLES[I]
        IF SAMPLES[I] < LOWEST THEN LOWEST = SAMPLES[I]
        IF SAMPLES[I] > LIMIT THEN INC OVER
        INC I
    WEND
    AVG = TOTAL / COUNT_MAX
    ALARM = 0
    IF OVER > 0 THEN ALARM = 1
    RETURN

