' AT in SEROUT and SEROUT2 lists sends the prefix 254 and the display address of a serial LCD module
' through the SEROUT pin, from constants and from a variable line and column (lines 1 to 4 at 128,
' 192, 148 and 212); the text after each AT still leaves on the same pin at the same baud rate. With
' a flow pin and a time-out every send reports success: a failed one would jump to GONE.
' device: 18F452
' xtal: 4
' cycles: 400000
' end: FINISH
' serial: PORTB.0 9600
' expect: LOST = 0
' expect-serial: "\xfe\x80A\xfe\xc4B\xfe\x95C\xfe\xe7D\r\xfe\x95E\xfe\xe7F"
DEVICE 18F452
XTAL 4
DIM L AS BYTE
DIM C AS BYTE
DIM C2 AS WORD
DIM LOST AS BYTE
LOST = 0
PORTB.0 = 1
TRISB.0 = 0
L = 3
C = 2
C2 = 20
SEROUT PORTB.0, 84, [AT 1, 1, "A", AT 2, 5, "B", AT L, C, "C", AT L + 1, C2, "D", 13]
SEROUT2 PORTB.0\PORTB.1, 84, 100, GONE, [AT L, C, "E", AT 4, 20, "F"]
GOTO FINISH
GONE:
LOST = 1
FINISH:
GOTO FINISH
