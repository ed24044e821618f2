' SERIN at 9600 baud (mode 84) on a 4 MHz part, characters back to back: a byte and a DEC number
' into elements whose index is a division, computed before the first character arrives so that no
' division runs between two characters.
' device: 16F877A 18F452
' cycles: 300000
' serial-in: PORTB.1 9600 at 3000 gap 0 "A123,B"
' expect: BA#2 = 65
' expect: WA#3 = 123
' expect: BA#5 = 66
DEVICE 16F877A
XTAL 4
DIM BA[6] AS BYTE, WA[4] AS WORD, K AS BYTE, J AS BYTE
K = 8
J = 3
SERIN PORTB.1, 84, [BA[K / 4], DEC WA[K / 2 - 1], BA[J * 5 / 3]]
END
