' AT in HSEROUT and HRSOUT lists on the USART: 254 and the display address go out through the
' hardware transmitter (its pin made an output), from constants and from variables.
' device: 16F877A
' xtal: 20
' cycles: 2000000
' serial: PORTC.6 19200
' expect-serial: "\xfe\x80X\xfe\xc4Y\xfe\xc9Z"
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DECLARE HSERIAL_TXSTA 36
TRISC = %10111111
DIM L AS BYTE
DIM C AS BYTE
L = 2
C = 10
HSEROUT [AT 1, 1, "X", AT 2, 5, "Y"]
HRSOUT AT L, C, "Z"
END
