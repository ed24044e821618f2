' SERIN on PORTB.2 at 9600 baud (bit time field 84) with SERIAL_PARITY ODD. Without the parity bit in
' the mode word no byte is a parity error; with it a byte whose count of ones is even jumps to the
' parity label before the byte is stored. A time-out with no byte arriving jumps to the time-out label, and a number item
' reads through the SERIN receiver.
' device: 16F877A
' cycles: 700000
' serial-in: PORTB.2 9600 at 3000 gap 3 "A\xC1\x41"
' expect: PLAIN = 65
' expect: GOOD = 65
' expect: BAD = 0
' expect: PARITYSEEN = 1
' expect: TIMEDOUT = 1
DEVICE 16F877A
XTAL 4
DECLARE SERIAL_PARITY ODD
DIM PLAIN AS BYTE
DIM GOOD AS BYTE
DIM BAD AS BYTE
DIM PARITYSEEN AS BYTE
DIM TIMEDOUT AS BYTE
DIM NUMBER AS WORD
SERIN PORTB.2, 84, ParityError, [PLAIN]
SERIN PORTB.2, 84 + 8192, ParityError, [GOOD, BAD]
Timing:
SERIN PORTB.2, 84, 5, NoByte, [DEC NUMBER]
END
ParityError:
PARITYSEEN = PARITYSEEN + 1
GOTO Timing
NoByte:
TIMEDOUT = 1
END
