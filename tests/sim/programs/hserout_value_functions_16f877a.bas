' Commands that yield a value as output items: LOOKUPL printed as a decimal word, LOOKUP sent as a
' character, DIG printed with a short HEX count (from W) and as a decimal, and PEEK through SEROUT.
' 9600 baud at 4 MHz on the hardware port; SEROUT on the same pin afterwards.
' device: 16F877A
' xtal: 4
' cycles: 1000000
' serial: PORTC.6 9600
' expect-serial: "1234,y,03,5\r\n"
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DIM B AS BYTE
DIM W AS WORD
TRISC.6 = 0
B = 1
W = 54321
HSEROUT [DEC LOOKUPL B, [100, 1234, 9], ",", LOOKUP B, ["xyz"], ",", HEX2 DIG W, 2, ",", DEC DIG W, 4, 13, 10]
END
