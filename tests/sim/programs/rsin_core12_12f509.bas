' RSIN on a 12-bit core (12F509, GPIO.1, true mode, 9600 baud at 4 MHz): statements and values take
' the byte from PP1; WAIT with a text and with a variable, SKIP, a time-out label that is not taken
' while bytes arrive and is taken when they stop. DEC is an ordinary variable name on this core.
' device: 12F509
' cycles: 400000
' serial-in: GPIO.1 9600 at 3000 gap 3 "abOK!x12Z"
' expect: FIRST = 97
' expect: SECOND = 98
' expect: DEC = 49
' expect: WORDIN = 50
' expect: LAST = 90
' expect: TIMEDOUT = 1
DEVICE 12F509
XTAL 4
DECLARE RSIN_PIN PORTB.1
DECLARE RSIN_MODE TRUE
DECLARE RSIN_TIMEOUT 15
DIM FIRST AS BYTE
DIM SECOND AS BYTE
DIM MARK AS BYTE
DIM DEC AS BYTE
DIM WORDIN AS WORD
DIM LAST AS BYTE
DIM TIMEDOUT AS BYTE
MARK = "!"
FIRST = RSIN
RSIN {NoByte}, SECOND, WAIT("OK"), WAIT(MARK), SKIP 1, DEC
WORDIN = RSIN, {NoByte}
RSIN {NoByte}, LAST, LAST
END
NoByte:
TIMEDOUT = 1
END
