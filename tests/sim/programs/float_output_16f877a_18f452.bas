' FLOAT values as decimal text: the integer part, the point and the requested decimals (3 without a
' count), cut rather than rounded; negative values and negated variables; values of 2^23 and more,
' which have no fraction, printed whole up to the largest 32-bit integer, and 4294967295 for anything
' larger. Sent through SEROUT with a flow pin and a time-out, so every item must also report success
' in the carry: a failed report would jump to LOST. 9600 baud at 4 MHz, true mode.
' device: 16F877A 18F452
' xtal: 4
' cycles: 4000000
' end: FINISH
' serial: PORTB.0 9600
' expect: LOST = 0
' expect-serial: "3.141,-2.50,0.000,8388607.5,8388608.00,2147483520.000,4294967040.000,4294967295.000,0.50000000,-3.250,3.25\r\n"
DEVICE 16F877A
XTAL 4
DIM F AS FLOAT
DIM G AS FLOAT
DIM D AS DWORD
DIM LOST AS BYTE
LOST = 0
PORTB.0 = 1
TRISB.0 = 0
F = 3.14159
SEROUT PORTB.0\PORTB.1, 84, 100, GONE, [DEC F, ",", DEC2 -2.5, ",", @0.0, ","]
D = 16777215
F = D
F = F / 2
D = 8388608
G = D
SEROUT PORTB.0\PORTB.1, 84, 100, GONE, [DEC1 F, ",", DEC2 G, ","]
D = 2147483520
F = D
SEROUT PORTB.0\PORTB.1, 84, 100, GONE, [DEC F, ","]
F = F * 2
G = F * 2
SEROUT PORTB.0\PORTB.1, 84, 100, GONE, [DEC F, ",", DEC G, ",", DEC8 0.5, ","]
F = 3.25
SEROUT PORTB.0\PORTB.1, 84, 100, GONE, [DEC -F, ",", DEC2 F, 13, 10]
GOTO FINISH
GONE:
LOST = 1
FINISH:
GOTO FINISH
