' DELAYMS where nothing else needs the microsecond delay runs its own millisecond loop: each
' millisecond is exactly the crystal's 5000 cycles at 20 MHz, so a pulse around DELAYMS n lasts
' n * 5000 cycles and the 16 to 20 of the pin writes, the call and the return; a count of 0 returns at
' once. Constant counts go in W (below 256) or with their high byte; BYTE and WORD variables too.
' device: 16F877A 18F452 16F505
' xtal: 20
' cycles: 1625000
' expect-pulse: PORTB.0 high 18 ~ 2
' expect-pulse: PORTB.0 high 5018 ~ 2
' expect-pulse: PORTB.0 high 50018 ~ 2
' expect-pulse: PORTB.0 high 1500018 ~ 2
' expect-pulse: PORTB.0 high 18 ~ 2
' expect-pulse: PORTB.0 high 50018 ~ 2
' expect-cycles: 1605130 ~ 44
DEVICE 16F877A
XTAL 20
DIM WZERO AS WORD, BTEN AS BYTE
OUTPUT PORTB.0
WZERO = 0 : BTEN = 10
PORTB.0 = 1 : DELAYMS 0 : PORTB.0 = 0
PORTB.0 = 1 : DELAYMS 1 : PORTB.0 = 0
PORTB.0 = 1 : DELAYMS 10 : PORTB.0 = 0
PORTB.0 = 1 : DELAYMS 300 : PORTB.0 = 0
PORTB.0 = 1 : DELAYMS WZERO : PORTB.0 = 0
PORTB.0 = 1 : DELAYMS BTEN : PORTB.0 = 0
END
