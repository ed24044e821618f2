' PULSOUT inverts the pin for the period in passes of 10 instruction cycles: with a register bit,
' with a pin number, from a variable, with an initial state, and a period of 0 that makes no pulse.
' device: 18F452
' expect-pulse: PORTB.3 high 1000 ~ 0
' expect-pulse: PORTB.3 high 30 ~ 0
' expect-pulse: PORTB.5 low 2500 ~ 0
' expect-pulse: PORTC.6 high 12340 ~ 0
' expect: FINISHED = 1
DEVICE 18F452
XTAL 20
DIM PERIOD AS WORD, PIN AS BYTE, FINISHED AS BYTE
LOW PORTB.3
PULSOUT PORTB.3, 100
PULSOUT PORTB.3, 0
PERIOD = 3
PULSOUT PORTB.3, PERIOD
PULSOUT PORTB.5, 250, LOW
PIN = 14
LOW PIN
PERIOD = 1234
PULSOUT PIN, PERIOD
FINISHED = 1
END
