' AT in a SEROUT list sends the prefix 254 and the display address of a serial LCD module through
' the SEROUT pin, from constants and from a variable line and column (lines 1 to 4 at 128, 192, 148
' and 212), and the text after each AT still leaves on the same pin at the same baud rate, with a
' pace between the characters.
' device: 16F877A
' xtal: 4
' cycles: 400000
' serial: PORTB.0 9600
' expect-serial: "\xfe\x80A\xfe\xc4B\xfe\x95C\xfe\xe7D\r"
DEVICE 16F877A
XTAL 4
DIM L AS BYTE
DIM C AS BYTE
DIM C2 AS WORD
PORTB.0 = 1
TRISB.0 = 0
L = 3
C = 2
C2 = 20
SEROUT PORTB.0, 84, 1, [AT 1, 1, "A", AT 2, 5, "B", AT L, C, "C", AT L + 1, C2, "D", 13]
END
