' RSIN at 9600 baud on a 4 MHz part, characters back to back: elements whose index is an expression
' (a division, a product) get their index computed before the first character arrives, so that no
' division runs between two characters and loses the next one. An index that reads a variable an
' earlier item receives is computed after that item, from the value just received.
' device: 16F505 16F877A 18F452
' cycles: 300000
' serial-in: PORTB.1 9600 at 3000 gap 0 "ABCDE\x04F1G"
' expect: BA#1 = 65
' expect: WA#2 = 66
' expect: BA#3 = 67
' expect: BA#5 = 68
' expect: BA#0 = 69
' expect: J = 4
' expect: BA#4 = 70
' expect: K = 49
' expect: WA#1 = 71
DEVICE 16F877A
XTAL 4
DECLARE RSIN_PIN PORTB.1
DECLARE RSIN_MODE TRUE
DECLARE SERIAL_BAUD 9600
DIM BA[6] AS BYTE, WA[4] AS WORD, K AS BYTE, J AS BYTE
K = 8
J = 3
RSIN BA[1], WA[K / 4], BA[K / 2 - 1], BA[J * 5 / 3]
RSIN BA[0], J, BA[J], K, WA[K - 48]
END
