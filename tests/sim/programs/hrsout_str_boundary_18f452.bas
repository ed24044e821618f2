' HRSOUT's STR on the 18F452: an array at $F0 that runs over the 256-byte boundary of RAM (the
' address's high byte carried as the text advances), whole up to its zero element and cut to a
' length, and REP with counts of 0 and 255. 9600 baud at 4 MHz.
' device: 18F452
' xtal: 4
' cycles: 3000000
' serial: PORTC.6 9600
' expect-serial: "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefg|ABC||...............................................................................................................................................................................................................................................................\r\n"
DEVICE 18F452
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DIM ARR[40] AS BYTE AT $F0
DIM K AS BYTE
DIM N AS BYTE
TRISC.6 = 0
FOR K = 0 TO 38
    ARR[K] = "A" + K
NEXT
ARR[39] = 0
N = 0
HRSOUT STR ARR, "|", STR ARR\3, "|", REP "x"\N, "|"
N = 255
HRSOUT REP "."\N, 13, 10
END
