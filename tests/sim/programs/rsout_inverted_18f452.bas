' RSOUT on the 18F452 with the default inverted polarity (idle low), 19200 baud at 20 MHz, and a
' pause after each character.
' device: 18F452
' xtal: 20
' cycles: 4000000
' serial: PORTB.0 19200 inverted
' expect-serial: "OK 65535 -1 %101\r\n"
DEVICE 18F452
XTAL 20
DECLARE SERIAL_BAUD 19200
DECLARE RSOUT_PACE 300
DIM W AS WORD
W = 65535
RSOUT "OK ", DEC W, " ", SDEC W, " ", IBIN 5, 13, 10
END
