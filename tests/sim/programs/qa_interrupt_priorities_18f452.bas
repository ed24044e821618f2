' A two-speed clock with prioritised interrupts on an 18F452: TMR0 at high priority counts the
' 1000-cycle ticks (0.2 ms) of a 100-tick "second" and blinks a LED each second; TMR1 at low
' priority counts its own overflows (one every 65536 cycles: 4 in the run). The main loop keeps checking DWORD products and quotients meanwhile, so a handler
' that disturbed W, STATUS, BSR or FSR0 would show as an error. On this core each handler saves
' the context itself (CONTEXT SAVE) before it restores it.
' device: 18F452
' xtal: 20
' cycles: 3000000
' end: FINISHED
' expect: SECONDS = 3
' expect: ERRORS = 0
' expect: SLOW_TICKS = 4
DEVICE 18F452
XTAL 20
ON_INTERRUPT GOTO FAST_ISR
ON_LOW_INTERRUPT GOTO SLOW_ISR
DIM TICKS AS WORD
DIM SECONDS AS BYTE
DIM SLOW_TICKS AS BYTE
DIM A AS DWORD
DIM PRODUCT AS DWORD
DIM QUOTIENT AS DWORD
DIM ERRORS AS BYTE
DIM ROUNDS AS WORD
GOTO START

FAST_ISR:
    CONTEXT SAVE
    TMR0L = 6
    INTCON.2 = 0
    INC TICKS
    IF TICKS >= 100 THEN
        TICKS = 0
        INC SECONDS
        TOGGLE PORTB.0
    ENDIF
    CONTEXT RESTORE

SLOW_ISR:
    CONTEXT SAVE
    PIR1.0 = 0
    INC SLOW_TICKS
    CONTEXT RESTORE

START:
    LOW PORTB.0
    TICKS = 0 : SECONDS = 0 : SLOW_TICKS = 0 : ERRORS = 0 : ROUNDS = 0
    T0CON = %11000001             ' TMR0 on, 8 bits, prescaler 1:4: 250 counts are 1000 cycles
    TMR0L = 6
    T1CON = %00000001             ' TMR1 on, no prescaler: an overflow every 65536 cycles
    RCON.7 = 1                    ' interrupt priorities on
    INTCON2.2 = 1                 ' TMR0 high priority
    IPR1.0 = 0                    ' TMR1 low priority
    PIE1.0 = 1
    INTCON = %11100000            ' high and low priority enabled, TMR0 interrupt on
    WHILE SECONDS < 3
        A = ROUNDS * 1000 + 12345
        PRODUCT = A * 7
        QUOTIENT = PRODUCT / 7
        IF QUOTIENT <> A THEN INC ERRORS
        INC ROUNDS
    WEND
    INTCON.7 = 0
FINISHED:
    END
