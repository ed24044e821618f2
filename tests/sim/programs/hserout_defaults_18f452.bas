' HSEROUT on the 18F452 with the USART's default settings apart from the baud rate: numbers and
' text leave the TX pin at 9600 baud from a 4 MHz crystal. The default divider by 64 would give 8929
' baud, too slow for any receiver, so the baud rate generator divides by 16 (9615 baud). The float
' literal keeps its lowest mantissa bit. gpsim drives the TX pin only while its TRIS bit is clear,
' so the program clears it.
' device: 18F452
' xtal: 4
' cycles: 400000
' serial: PORTC.6 9600
' expect-serial: "F=4294967040.000 W=1234\r"
DEVICE 18F452
XTAL 4
DECLARE HSERIAL_BAUD 9600
DIM F AS FLOAT
DIM W AS WORD
TRISC.6 = 0
F = 4294967040.0
W = 1234
HSEROUT ["F=", DEC F, " W=", DEC W, 13]
END
