' A polled interrupt on the 16F628A whose handler and main loop both multiply WORDs through the run-time
' library routine: the handler runs between statements, so the main loop's products stay whole. gpsim does
' not clear GIE when it takes an interrupt, so the main loop clears and sets it itself, as the chip
' would, and the poll before the next statement enters the handler once per round.
' device: 16F628A
' cycles: 100000
' expect: TICKS = 5
' expect: ROUNDS = 5
' expect: PROD = 10000
' expect: MAINPROD = 2128
' expect: ERRORS = 0
' expect-pin: PORTB.4 = 1
DEVICE 16F628A
DIM TICKS AS BYTE
DIM ROUNDS AS BYTE
DIM PROD AS WORD
DIM MAINPROD AS WORD
DIM X AS WORD
DIM ERRORS AS BYTE
TICKS = 0 : ROUNDS = 0 : PROD = 0 : ERRORS = 0
TRISB = 0
ON INTERRUPT GOTO HANDLER
WHILE ROUNDS < 5
    X = ROUNDS + 300
    INTCON.7 = 0
    INTCON.7 = 1
    MAINPROD = X * 7
    IF MAINPROD <> (ROUNDS + 300) * 7 THEN INC ERRORS
    INC ROUNDS
WEND
END
DISABLE
HANDLER:
    PROD = PROD + TICKS * 1000
    INC TICKS
    TOGGLE PORTB.4
    RESUME
ENABLE
