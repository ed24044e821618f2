' RSOUT on a 12-bit core in true mode (idle high) at 9600 baud on 4 MHz: decimal numbers from the
' library's own printer, where zeros after the first digit are printed and leading ones are not, and
' a CLS item, which sends the clear command's two bytes; DIG and LOOKUP as items.
' device: 12F508
' xtal: 4
' cycles: 400000
' serial: GPIO.1 9600
' expect-serial: "10000 1000 9 0\xfe\x01!1y"
DEVICE 12F508
XTAL 4
DECLARE RSOUT_PIN GPIO.1
DECLARE RSOUT_MODE TRUE
DIM W AS WORD
DIM B AS BYTE
HIGH GPIO.1
DELAYMS 5
W = 10000
B = 9
RSOUT DEC W, " ", DEC W / 10, " ", DEC B, " ", DEC3 0, CLS, "!"
B = 1
RSOUT DEC DIG W, 4, LOOKUP B, ["xyz"]
END
