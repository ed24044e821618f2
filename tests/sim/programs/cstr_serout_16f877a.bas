' CSTR items: zero-ended texts in program memory (CDATA tables, one character per program word on
' this core), addressed by a label, by a WORD variable that holds a label's address and by a label
' plus an offset, sent through the hardware serial port at 9600 baud on 4 MHz.
' device: 16F877A
' xtal: 4
' cycles: 2000000
' serial: PORTC.6 9600
' expect-serial: "Hello, world|ab|b|\r\n"
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DIM W AS WORD
TRISC.6 = 0
GOTO START
GREET: CDATA "Hello, world", 0
SHORT: CDATA "ab", 0
EMPTY: CDATA 0
START:
W = SHORT
HSEROUT [CSTR GREET, "|", CSTR W, "|", CSTR SHORT + 1, "|", CSTR EMPTY, 13, 10]
END
