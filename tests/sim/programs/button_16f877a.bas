' BUTTON on a key held down for 20 calls: delay 10 and rate 3 jump at the first call (after the
' debounce wait), then when the delay has run out and every 3rd call after it: calls 1, 11, 14, 17 and
' 20. Delay 0 jumps once and never repeats. A released key (held high by a pull-up, the down state 0)
' with action 0 jumps at every call and leaves the workspace 0.
' device: 16F877A
' gpsim: module library libgpsim_modules
' gpsim: module load pullup PU1
' gpsim: PU1.resistance = 100
' gpsim: node nUp
' gpsim: attach nUp PU1.pin portb1
' expect: JUMPS = 5
' expect: CALLSUM = 63
' expect: ONCE = 1
' expect: RELEASED = 20
' expect: IDLEWS = 0
' cycles: 2000000
DEVICE 16F877A
XTAL 4
DIM I AS BYTE, WS AS BYTE, WS2 AS WORD, IDLEWS AS BYTE, JUMPS AS BYTE, CALLSUM AS BYTE, ONCE AS BYTE, RELEASED AS BYTE, KEY AS BYTE
WS = 0
WS2 = 0
IDLEWS = 9
KEY = 8
FOR I = 1 TO 20
    BUTTON PORTB.0, 0, 10, 3, WS, 1, HIT
    GOTO NOHIT
HIT:
    JUMPS = JUMPS + 1
    CALLSUM = CALLSUM + I
NOHIT:
    BUTTON KEY, 0, 0, 3, WS2, 1, HITONCE
    GOTO NOONCE
HITONCE:
    ONCE = ONCE + 1
NOONCE:
    BUTTON PORTB.1, 0, 10, 3, IDLEWS, 0, UP
    GOTO NEXTCALL
UP:
    RELEASED = RELEASED + 1
NEXTCALL:
NEXT
END
