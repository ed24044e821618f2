' A "-" or "~" before a single name is applied on every path that reads one operand: an array
' element copied into an element (in the target element's width), POKE's value, a character item,
' REP's character, a table entry and a DATA item that name a constant. A is 5, K is 3.
' device: 16F877A 18F452
' xtal: 20
' cycles: 400000
' serial: PORTC.6 19200
' expect-serial: "\xfb\xfa\xfd\xfb\xfb"
' expect: BA#0 = 251
' expect: BA#2 = 250
' expect: WA#0:2 = 65531
' expect: WA#1:2 = 65530
' expect: R1 = 251
' expect: R2 = 250
' expect: R3 = 253
' expect: R4 = 253
' expect: R5 = 253
' expect: R6 = 250
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DECLARE HSERIAL_TXSTA 36
SYMBOL K = 3
DIM A AS BYTE
DIM R1 AS BYTE
DIM R2 AS BYTE
DIM R3 AS BYTE
DIM R4 AS BYTE
DIM R5 AS BYTE
DIM R6 AS BYTE
DIM I AS BYTE
DIM BA[3] AS BYTE
DIM WA[2] AS WORD
TRISC = %10111111
A = 5
BA[1] = 5
BA[0] = -BA[1]
I = 1
BA[2] = ~BA[I]
WA[0] = -BA[1]
WA[1] = ~BA[I]
POKE R1, -A
POKE R2, ~A
POKE R3, -K
I = 0
R4 = LOOKUP I, [-K, 7]
DATA -K, 9
READ R5
POKE R6, ~BA[1]
HRSOUT -A, ~A, -K, REP -A\2
END
