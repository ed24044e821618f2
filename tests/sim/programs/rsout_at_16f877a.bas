' AT in an RSOUT list moves a serial LCD module's cursor: 254 and the display address (128 + column - 1
' on line 1, 192 + column - 1 on line 2), from constants and from variables, between ordinary items.
' device: 16F877A
' xtal: 4
' cycles: 2000000
' serial: PORTB.1 9600
' expect-serial: "\xfe\x80A\xfe\xc4Hi\xfe\xc4B\xfe\x82C"
DEVICE 16F877A
XTAL 4
DECLARE RSOUT_PIN PORTB.1
DECLARE RSOUT_MODE TRUE
DECLARE SERIAL_BAUD 9600
DIM L AS BYTE
DIM C AS BYTE
L = 2
C = 5
RSOUT AT 1, 1, "A", AT 2, 5, "Hi"
DEBUG AT L, C, "B", AT L - 1, C - 2, "C"
END
