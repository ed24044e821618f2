' HSERIN and HRSIN with a time-out: every kind of item arrives in time, so no statement may take its time-out
' label. Each receiver and number reader must end its success path with the carry that says
' "received" (the generated code jumps to the label on a clear carry). STAGE names the statement
' that took the label.
' device: 16F877A 18F452
' xtal: 20
' cycles: 6000000
' serial-in: PORTC.7 9600 at 3000 gap 8 "Kx12;A7;101;-42;HI!zW:123456;FF0001;k"
' expect: LOST = 0
' expect: STAGE = 10
' expect: CH = 75
' expect: W = 12
' expect: HX = $A7
' expect: BNUM = 5
' expect: SW = -42
' expect: BA = 72
' expect: BA1 = 73
' expect: BA2 = 33
' expect: CH2 = 87
' expect: D = 123456
' expect: DH = $FF0001
' expect: LAST = 107
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 9600
DIM BA[3] AS BYTE
DIM LOST AS BYTE, STAGE AS BYTE, CH AS BYTE, CH2 AS BYTE, HX AS BYTE, BNUM AS BYTE, LAST AS BYTE
DIM BA1 AS BYTE, BA2 AS BYTE
DIM W AS WORD, SW AS WORD, D AS DWORD, DH AS DWORD
LOST = 0
STAGE = 1 : HSERIN 500, GONE, [CH]
STAGE = 2 : HRSIN {500, GONE}, WAIT("x"), DEC W
STAGE = 3 : HSERIN 500, GONE, [HEX HX]
STAGE = 4 : HRSIN {500, GONE}, BIN BNUM
STAGE = 5 : HSERIN 500, GONE, [DEC SW]
STAGE = 6 : HRSIN {500, GONE}, STR BA\3
STAGE = 7 : HSERIN 500, GONE, [SKIP 1, CH2]
STAGE = 8 : HRSIN {500, GONE}, WAIT(":"), DEC D
STAGE = 9 : HSERIN 500, GONE, [HEX DH, LAST]
STAGE = 10
BA1 = BA[1] : BA2 = BA[2]
GOTO FIN
GONE:
LOST = STAGE
FIN:
END
