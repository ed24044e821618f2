' RSOUT and DEBUG on a software serial pin, true polarity (idle high), 9600 baud at 4 MHz: text,
' characters, numbers of every width, and an expression sent as one character.
' device: 16F877A
' xtal: 4
' cycles: 2000000
' serial: PORTB.1 9600
' expect-serial: "Hi\r1234,4D2,-1234,4294967295,11111111|A\x7fZ\n"
DEVICE 16F877A
XTAL 4
DECLARE RSOUT_PIN PORTB.1
DECLARE RSOUT_MODE TRUE
DECLARE SERIAL_BAUD 9600
DIM W AS WORD
DIM D AS DWORD
DIM B AS BYTE
W = 1234
D = 4294967295
B = 255
RSOUT "Hi", 13, DEC W, ",", HEX W, ",", SDEC -W, ",", DEC D, ",", BIN B, "|"
DEBUG "A", B - 128, "Z", 10
END
