' SEROUT with the pin given as a number (pin 0 is PORTB.0) and as a variable, a pace of 2 ms after
' each character, and the time-out form with a flow pin: a byte array of 90 elements that runs from
' bank 0 into bank 1 (sent element by element through its linear address while SEROUT's pace stays
' in GEN3), a zero element ending a text early, REP and a quoted string, each reporting success so
' that the statement does not jump to LOST. 9600 baud at 4 MHz, true mode.
' device: 16F877A
' xtal: 4
' cycles: 4000000
' end: FINISH
' serial: PORTB.0 9600
' expect: LOST = 0
' expect-serial: "P0:012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789|ab|!!!|ok\r\n"
DEVICE 16F877A
XTAL 4
DIM PAD[90] AS BYTE
DIM SMALL[6] AS BYTE
DIM K AS BYTE
DIM PIN AS BYTE
DIM LOST AS BYTE
LOST = 0
PORTB.0 = 1
TRISB.0 = 0
FOR K = 0 TO 89
    PAD[K] = "0" + K // 10
NEXT
STR SMALL = "ab", 0, "cd"
SEROUT 0, 84, 2, ["P0:"]
PIN = 0
SEROUT PIN\PORTB.1, 84, 2, 50, GONE, [STR PAD, "|", STR SMALL, "|", REP "!"\3, "|ok", 13, 10]
GOTO FINISH
GONE:
LOST = 1
FINISH:
GOTO FINISH
