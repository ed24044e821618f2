' A stock counter on a 16F877A at 4 MHz (BRGH set for 9600 baud): a WORD array filled by a FOR loop,
' a FOR loop counting down by STEP -1 into SELECT CASE with <, TO and >= on array elements, a WORD
' loop counting down by 300, DWORD sums that go negative, and SDEC and DEC of array elements over the
' hardware serial port.
' device: 16F877A
' cycles: 2000000
' serial: PORTC.6 9600
' expect-serial: "G=100385 S=122 T=4 D=-1234 X=-1239 B=7,13\r\n"
' expect: GRAND = 100385
' expect: SMALL = 1
' expect: MIDDLE = 2
' expect: LARGE = 2
' expect: STEPS = 4
' expect: SIGNED_SUM = -1239
' expect: BINS#6 = 13
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DIM BINS[10] AS BYTE
DIM STOCK[5] AS WORD
DIM DELTA AS DWORD
DIM K AS BYTE
DIM I AS WORD
DIM J AS BYTE
DIM SMALL AS BYTE
DIM MIDDLE AS BYTE
DIM LARGE AS BYTE
DIM GRAND AS DWORD
DIM SIGNED_SUM AS DWORD
DIM STEPS AS BYTE
OUTPUT PORTC.6
FOR J = 0 TO 4
    STOCK[J] = 10000 * J + 77
NEXT
SMALL = 0 : MIDDLE = 0 : LARGE = 0 : GRAND = 0
FOR J = 4 TO 0 STEP -1
    GRAND = GRAND + STOCK[J]
    SELECT STOCK[J]
        CASE < 1000
            INC SMALL
        CASE 10000 TO 25000
            INC MIDDLE
        CASE >= 30000
            INC LARGE
    END SELECT
NEXT
STEPS = 0
FOR I = 1000 TO 100 STEP -300
    INC STEPS
NEXT
SIGNED_SUM = 0
FOR K = 0 TO 6
    SIGNED_SUM = SIGNED_SUM + K * 1000
    SIGNED_SUM = SIGNED_SUM - 3000
    BINS[K] = K + 7
NEXT
DELTA = -1234
SIGNED_SUM = SIGNED_SUM - 5 + DELTA
HSEROUT ["G=", DEC GRAND, " S=", DEC SMALL, DEC MIDDLE, DEC LARGE, " T=", DEC STEPS, _
         " D=", SDEC DELTA, " X=", SDEC SIGNED_SUM, " B=", DEC BINS[0], ",", DEC BINS[6], 13, 10]
END
