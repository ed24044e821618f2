' Statements that read or write an array element chosen by a variable index beside work of their own
' through the indirect pointer: serial input items into elements, VAL into elements and beside
' elements in an expression, STR items of elements, STRN with STR$ of an element, and serial output
' items of elements and of a STR array. Every value lands where it belongs and the other elements
' keep theirs. 9600 baud at 4 MHz; gpsim's USART drives its pin only as an output.
' device: 16F877A 18F452
' xtal: 4
' cycles: 600000
' serial: PORTC.6 9600
' serial-in: PORTC.7 9600 at 3000 gap 2 "Q4321;"
' expect-serial: "1234,200,4D2,#1434,1234\r\n"
' expect: BAD = 0
' expect: CHECKS = 5
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DIM WA[3] AS WORD
DIM BA[3] AS BYTE
DIM VT[4] AS BYTE
DIM TXT[12] AS BYTE
DIM I AS BYTE
DIM J AS BYTE
DIM W AS WORD
DIM V AS WORD
DIM BAD AS BYTE
DIM CHECKS AS BYTE
TRISC.6 = 0
BAD = 0
CHECKS = 0
WA[0] = 1: WA[1] = 1234: WA[2] = 7
BA[0] = 5: BA[1] = 200: BA[2] = 9
I = 1: J = 2
HSERIN [BA[J], DEC WA[J]]
IF BA[2] <> 81 THEN BAD = BAD + 1
IF WA[2] <> 4321 THEN BAD = BAD + 1
GOSUB Untouched
STR VT = "321", 0
WA[J] = VAL(VT, DEC)
BA[J] = VAL(VT, DEC)
W = WA[I] + VAL(VT, DEC)
V = VAL(VT, DEC) + BA[I]
IF WA[2] <> 321 THEN BAD = BAD + 1
IF BA[2] <> 65 THEN BAD = BAD + 1
IF W <> 1555 THEN BAD = BAD + 1
IF V <> 521 THEN BAD = BAD + 1
GOSUB Untouched
STR TXT = WA[I], BA[J], BA[I]
IF TXT[0] <> 210 THEN BAD = BAD + 1
IF TXT[1] <> 65 THEN BAD = BAD + 1
IF TXT[2] <> 200 THEN BAD = BAD + 1
GOSUB Untouched
STRN TXT = STR$(DEC WA[I])
IF TXT[0] <> 49 THEN BAD = BAD + 1
IF TXT[3] <> 52 THEN BAD = BAD + 1
IF TXT[4] <> 0 THEN BAD = BAD + 1
GOSUB Untouched
HRSOUT DEC WA[I], ",", DEC BA[I], ",", HEX WA[I], ",", IDEC WA[I] + BA[I], ",", STR TXT\4, 13, 10
GOSUB Untouched
END

Untouched:
IF WA[0] <> 1 THEN BAD = BAD + 1
IF WA[1] <> 1234 THEN BAD = BAD + 1
IF BA[0] <> 5 THEN BAD = BAD + 1
IF BA[1] <> 200 THEN BAD = BAD + 1
IF I <> 1 THEN BAD = BAD + 1
IF J <> 2 THEN BAD = BAD + 1
CHECKS = CHECKS + 1
RETURN
