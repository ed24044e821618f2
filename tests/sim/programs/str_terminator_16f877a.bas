' A STR item with a length and an ending byte: reception stops at the ending byte (13), which is not
' stored, and the elements after the text keep their values; a second STR fills its whole length
' when no ending byte comes, and the next item then takes the byte after it.
' device: 16F877A
' cycles: 400000
' serial-in: PORTC.7 9600 at 3000 gap 2 "hi\rABCDE"
' expect: E0 = 104
' expect: E1 = 105
' expect: E2 = 35
' expect: F0 = 65
' expect: F3 = 68
' expect: AFTER = 69
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DIM TYPED[6] AS BYTE
DIM FULL[4] AS BYTE
DIM E0 AS BYTE
DIM E1 AS BYTE
DIM E2 AS BYTE
DIM F0 AS BYTE
DIM F3 AS BYTE
DIM AFTER AS BYTE
STR TYPED = "######"
HSERIN [STR TYPED\6\13, STR FULL\4\13, AFTER]
E0 = TYPED[0]
E1 = TYPED[1]
E2 = TYPED[2]
F0 = FULL[0]
F3 = FULL[3]
END
