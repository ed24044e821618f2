' A zero-ended text of 30 characters in a BYTE array behind a 230-byte pad, so that the array lies
' across the end of a RAM bank and from linear address 256 on (its address's high byte is not 0), sent as STR by SEROUT alone, with a pace,
' with a flow pin and a time-out, and by RSOUT, all on one pin: every character in order up to the
' zero, and a count below the text's length stops at that count. The senders between the elements
' (SEROUT's bit loop) use work bytes of their own, which must not lose the array's place.
' device: 16F877A 16F88 18F452
' xtal: 4
' cycles: 5000000
' end: FINISH
' serial: PORTB.0 9600
' expect: LOST = 0
' expect-serial: "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD\rABCDEFG\rABCDEFGHIJKLMNOPQRSTUVWXYZABCD\rABCDEFGHIJKLMNOPQRSTUVWXYZABCD\r"
DEVICE 16F877A
XTAL 4
DECLARE SERIAL_BAUD 9600
DECLARE RSOUT_PIN PORTB.0
DECLARE RSOUT_MODE TRUE
DIM PAD[230] AS BYTE
DIM BIG[40] AS BYTE
DIM I AS BYTE, LOST AS BYTE
LOST = 0
PAD[0] = 0
PORTB.0 = 1
TRISB.0 = 0
FOR I = 0 TO 29
  BIG[I] = I // 26 + "A"
NEXT
BIG[30] = 0
SEROUT PORTB.0, 84, [STR BIG, 13]
SEROUT PORTB.0, 84, 1, [STR BIG\7, 13]
SEROUT PORTB.0\PORTB.1, 84, 100, GONE, [STR BIG, 13]
RSOUT STR BIG, 13
GOTO FINISH
GONE:
LOST = 1
FINISH:
GOTO FINISH
