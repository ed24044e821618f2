' A clock with a hardware interrupt on a 16F877A: TMR0 (prescaler 1:4, reloaded with 6) interrupts
' every millisecond; the handler, saved and restored by the compiler's context code, counts
' milliseconds into tenths and seconds and blinks a LED each second (a "second" is 100 ms here to
' keep the run short). The main loop meanwhile multiplies and divides WORDs through the run-time
' library and checks every result, so an interrupt that corrupted W, STATUS, PCLATH or FSR would
' show as an error. Each tick lasts 1019 cycles, not 1000: the reload comes 19 cycles after the
' overflow (the jump to the vector, the context saving, and the prescaler the write clears).
' device: 16F877A
' cycles: 400000
' end: FINISHED
' expect: SECONDS = 3
' expect: ERRORS = 0
' expect-pulse: PORTB.0 high 101900 ~ 100
DEVICE 16F877A
XTAL 4
CONFIG XT_OSC, WDT_OFF, PWRTE_ON, LVP_OFF, BODEN_OFF
ON_INTERRUPT GOTO TIMER_ISR
DIM TICKS AS WORD
DIM SECONDS AS BYTE
DIM A AS WORD
DIM B AS WORD
DIM PRODUCT AS WORD
DIM QUOTIENT AS WORD
DIM ERRORS AS BYTE
DIM ROUNDS AS WORD
DIM TABLE[8] AS BYTE
DIM K AS BYTE
GOTO START

TIMER_ISR:
    TMR0 = 6
    INTCON.2 = 0
    INC TICKS
    IF TICKS >= 100 THEN
        TICKS = 0
        INC SECONDS
        TOGGLE PORTB.0
    ENDIF
    CONTEXT RESTORE

START:
    LOW PORTB.0
    TICKS = 0 : SECONDS = 0 : ERRORS = 0 : ROUNDS = 0
    OPTION_REG = %10000001
    TMR0 = 6
    INTCON = %10100000
    WHILE SECONDS < 3
        A = ROUNDS & 255
        B = 37
        PRODUCT = A * B
        QUOTIENT = PRODUCT / B
        IF QUOTIENT <> A THEN INC ERRORS
        K = ROUNDS & 7
        TABLE[K] = K * 3
        IF TABLE[K] <> K * 3 THEN INC ERRORS
        INC ROUNDS
    WEND
    INTCON.7 = 0
FINISHED:
    END
