' SERIN in inverted mode (mode bit 14: the line idles low) at 20 MHz and 19200 baud (bit time field
' 32): WAIT skips bytes until its text has arrived, then a hexadecimal number and a byte follow.
' device: 18F452
' xtal: 20
' cycles: 800000
' serial-in: PORTB.4 19200 inverted at 5000 gap 3 "noise#$C0DE z"
' expect: VALUE = $C0DE
' expect: AFTER = 122
DEVICE 18F452
XTAL 20
DIM VALUE AS WORD
DIM AFTER AS BYTE
SERIN PORTB.4, 16384 + 32, [WAIT("#"), HEX VALUE, AFTER]
END
