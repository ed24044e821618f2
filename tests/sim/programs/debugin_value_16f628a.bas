' RSIN and DEBUGIN on the inverted (idle-low) default RSIN pin PORTB.1 of a 16F628A at 4 MHz and
' 9600 baud, as values, as an operand of an expression and as a statement; the last one times out after RSIN_TIMEOUT milliseconds.
' device: 16F628A
' cycles: 300000
' serial-in: PORTB.1 9600 inverted at 3000 gap 3 "xyzA"
' expect: FIRST = 120
' expect: SECOND = 121
' expect: THIRD = 122
' expect: PLUS = 66
' expect: FOURTH = 0
' expect: TIMEDOUT = 1
DEVICE 16F628A
XTAL 4
DECLARE RSIN_TIMEOUT 10
DIM FIRST AS BYTE
DIM SECOND AS WORD
DIM THIRD AS BYTE
DIM FOURTH AS BYTE
DIM PLUS AS WORD
DIM TIMEDOUT AS BYTE
FIRST = DEBUGIN
SECOND = RSIN, {NoByte}
DEBUGIN {NoByte}, THIRD
PLUS = 1 + RSIN
FOURTH = RSIN, {NoByte}
END
NoByte:
TIMEDOUT = 1
END
