' RSOUT on a software serial pin with the default inverted polarity (idle low), 2400 baud at 20 MHz.
' device: 16F877A
' xtal: 20
' cycles: 4000000
' serial: PORTB.0 2400 inverted
' expect-serial: "OK -5 00FF\r\n"
DEVICE 16F877A
XTAL 20
DECLARE SERIAL_BAUD 2400
DIM B AS BYTE
B = 251
RSOUT "OK ", SDEC B, " ", HEX4 255, 13, 10
END
