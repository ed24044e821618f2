' CSTR items through SEROUT with a flow pin and a time-out: texts in program memory (CDATA tables,
' one character per byte on this core) by label, by a WORD variable and by a label plus an offset;
' a text that ends normally must report success in the carry, or the statement would jump to LOST.
' 9600 baud at 4 MHz, true mode.
' device: 18F452
' xtal: 4
' cycles: 2000000
' end: FINISH
' serial: PORTB.0 9600
' expect: LOST = 0
' expect-serial: "Hello, world|ab|b|\r\n"
DEVICE 18F452
XTAL 4
DIM W AS WORD
DIM LOST AS BYTE
LOST = 0
PORTB.0 = 1
TRISB.0 = 0
GOTO START
GREET: CDATA "Hello, world", 0
SHORT: CDATA "ab", 0
EMPTY: CDATA 0
START:
W = SHORT
SEROUT PORTB.0\PORTB.1, 84, 100, GONE, [CSTR GREET, "|", CSTR W, "|", CSTR SHORT + 1, "|", CSTR EMPTY, 13, 10]
GOTO FINISH
GONE:
LOST = 1
FINISH:
GOTO FINISH
