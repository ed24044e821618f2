' On a 12-bit core a table command sent by RSOUT sends nothing when its index is past the list, as a
' character and as a DEC number; in range it sends its entry. Inverted mode at 2400 baud on 4 MHz.
' device: 12F509
' xtal: 4
' cycles: 300000
' serial: GPIO.0 2400 inverted
' expect-serial: "<>B1\r"
DEVICE 12F509
XTAL 4
DECLARE RSOUT_PIN GPIO.0
DECLARE SERIAL_BAUD 2400
DIM I AS BYTE
LOW GPIO.0
DELAYMS 5
I = 5
RSOUT "<", LOOKUP I, ["ABC"], DEC LOOKUP I, [7], ">"
I = 1
RSOUT LOOKUP I, ["ABC"], DEC LOOKDOWN 2, [1, 2], 13
END
