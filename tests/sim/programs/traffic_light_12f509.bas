' A traffic-light state machine on the 12-bit core: SELECT CASE driving SYMBOL pins, GOSUB nested
' two deep (the software return stack), a history array filled by a FOR loop and scanned by a
' second one into flag bits, bit variables set in the subroutines and a WORD tally.
' device: 12F509
' cycles: 200000
' expect: STATE = 0
' expect: CYCLES = 2
' expect: TICKS = 1500
' expect: FLAGS = 5
' expect: HISTORY#1 = 1
' expect: HISTORY#5 = 2
' expect: _B#VR1 = 3
' expect-pin: GPIO.0 = 0
' expect-pin: GPIO.1 = 0
' expect-pin: GPIO.2 = 1
DEVICE 12F509
SYMBOL RED = GPIO.0
SYMBOL AMBER = GPIO.1
SYMBOL GREEN = GPIO.2
DIM STATE AS BYTE
DIM STEPS AS BYTE
DIM CYCLES AS BYTE
DIM TICKS AS WORD
DIM FLAGS AS BYTE
DIM SEEN_RED AS BIT
DIM SEEN_GREEN AS BIT
DIM HISTORY[6] AS BYTE
DIM K AS BYTE
OUTPUT RED : OUTPUT AMBER : OUTPUT GREEN
STATE = 0 : CYCLES = 0 : TICKS = 0
FOR STEPS = 0 TO 5
    GOSUB SHOW
    HISTORY[STEPS] = STATE
    GOSUB ADVANCE
NEXT
FLAGS = 0
FOR K = 0 TO 5
    IF HISTORY[K] = 0 THEN FLAGS.0 = 1
    IF HISTORY[K] = 2 THEN FLAGS.2 = 1
NEXT
END

SHOW:
    SELECT STATE
        CASE 0
            HIGH RED : LOW AMBER : LOW GREEN
            SEEN_RED = 1
        CASE 1
            HIGH AMBER
        CASE 2
            LOW RED : LOW AMBER : HIGH GREEN
            SEEN_GREEN = 1
    END SELECT
    GOSUB WAIT_A_BIT
    RETURN

ADVANCE:
    INC STATE
    IF STATE > 2 THEN
        STATE = 0
        INC CYCLES
    ENDIF
    RETURN

WAIT_A_BIT:
    DELAYMS 2
    TICKS = TICKS + 250
    RETURN
