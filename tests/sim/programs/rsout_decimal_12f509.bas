' RSOUT on a 12-bit core, which has no character dispatcher: quoted text, characters, and decimal
' numbers through the library's own printer, whose digits go out through the serial routine and come
' back to it. Words and bytes at their edges, DEC3 of a word's low byte, a negated byte, an
' expression, and DEBUG as the same statement. Inverted mode (idle low) at 2400 baud on 4 MHz; the line
' rests at its idle level before the first character, as a receiver needs.
' device: 12F509
' xtal: 4
' cycles: 600000
' serial: GPIO.0 2400 inverted
' expect-serial: "0 65535 100 43 7 251 13 44|Az\r\n"
DEVICE 12F509
XTAL 4
DECLARE RSOUT_PIN GPIO.0
DECLARE SERIAL_BAUD 2400
DIM W AS WORD
DIM B AS BYTE
DIM V AS WORD
LOW GPIO.0
DELAYMS 5
W = 0
RSOUT DEC W, " "
W = 65535
RSOUT DEC W, " ", @100, " "
V = 300 + 255
B = 7
RSOUT DEC3 V, " ", #B, " ", DEC -5, " ", DEC B + 6, " "
DEBUG DEC 44, "|", "A", B + 115, 13, 10
END
