' A bit of a register may be named by the name the part's include gives it after the dot, as by
' its number: written (INTCON.T0IF = 1, PIR1.TMR1IF = 0), read into a variable, tested in IF and
' WHILE conditions, and as the pin of HIGH, LOW, TOGGLE, INPUT and OUTPUT.
' T0 = INTCON.T0IF after it was set: 1; T1 = PIR1.TMR1IF after it was cleared: 0.
' ZERO: STATUS.Z read right after B = B - B (which sets Z) into ZERO through the IF: 1.
' PORTB: HIGH PORTB.RB0, LOW PORTB.RB1, HIGH then TOGGLE PORTB.RB2, OUTPUT PORTB.RB3 with the
'   latch bit PORTB.RB3 = 1, INPUT PORTB.RB7: RB0 = 1, RB1 = 0, RB2 = 0, RB3 = 1; TRISB bits 0 to 3
'   cleared, bit 7 set, the others left at 1: TRISB = %11110000 = $F0.
' LOOPS counts a WHILE on INTCON.T0IF: the body clears the flag after three rounds: 3.
' TR = TRISB.TRISB7, read back: 1.
' device: 16F877A 18F452
' cycles: 20000
' expect: T0 = 1
' expect: T1 = 0
' expect: ZERO = 1
' expect: LOOPS = 3
' expect: TR = 1
' expect: TRISB = $F0
' expect-pin: PORTB.0 = 1
' expect-pin: PORTB.1 = 0
' expect-pin: PORTB.2 = 0
' expect-pin: PORTB.3 = 1
DEVICE 16F877A
DIM T0 AS BYTE
DIM T1 AS BYTE
DIM ZERO AS BYTE
DIM LOOPS AS BYTE
DIM TR AS BYTE
DIM B AS BYTE
INTCON.T0IE = 0
INTCON.T0IF = 1
T0 = INTCON.T0IF
PIR1.TMR1IF = 1
PIR1.TMR1IF = 0
T1 = PIR1.TMR1IF
B = 5
B = B - B
IF STATUS.Z = 1 THEN ZERO = 1
PORTB = 0
HIGH PORTB.RB0
LOW PORTB.RB1
HIGH PORTB.RB2
TOGGLE PORTB.RB2
PORTB.RB3 = 1
OUTPUT PORTB.RB3
INPUT PORTB.RB7
TR = TRISB.TRISB7
INTCON.T0IF = 1
WHILE INTCON.T0IF = 1
    LOOPS = LOOPS + 1
    IF LOOPS = 3 THEN INTCON.T0IF = 0
WEND
END
