' SERIN with a flow-control pin: the pin is driven to its ready level (low in true mode) for each
' byte and back to not-ready afterwards; the data pin is given by its number (PORTB.2 is pin 2).
' With a time-out and no byte arriving the flow-pin form jumps to the label. A number item reads
' through the same receiver.
' device: 18F452
' xtal: 20
' cycles: 1500000
' serial-in: PORTB.2 9600 at 3000 gap 3 "PQ42;"
' expect: FIRST = 80
' expect: SECOND = 81
' expect: NUMBER = 42
' expect: TIMEDOUT = 1
' expect-pin: PORTB.3 = 1
DEVICE 18F452
XTAL 20
DIM FIRST AS BYTE
DIM SECOND AS BYTE
DIM NUMBER AS WORD
DIM TIMEDOUT AS BYTE
DIM DATAPIN AS BYTE
DATAPIN = 2
SERIN DATAPIN\PORTB.3, 84, [FIRST, SECOND, DEC NUMBER]
SERIN DATAPIN\PORTB.3, 84, 5, NoByte, [FIRST]
END
NoByte:
TIMEDOUT = 1
END
