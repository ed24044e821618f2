' DELAYMS where nothing else needs the microsecond delay runs its own millisecond loop: each
' millisecond is exactly the crystal's 1000 cycles at 4 MHz, so a pulse around DELAYMS n lasts
' n * 1000 cycles and the 16 to 20 of the pin writes, the call and the return; a count of 0 returns at
' once. Constant counts go in W (below 256) or with their high byte; BYTE and WORD variables too.
' device: 16F877A 18F452 16F505
' xtal: 4
' cycles: 641000
' expect-pulse: PORTB.0 high 18 ~ 2
' expect-pulse: PORTB.0 high 1018 ~ 2
' expect-pulse: PORTB.0 high 10018 ~ 2
' expect-pulse: PORTB.0 high 300018 ~ 2
' expect-pulse: PORTB.0 high 18 ~ 2
' expect-pulse: PORTB.0 high 10018 ~ 2
' expect-pulse: PORTB.0 high 300018 ~ 2
' expect-cycles: 621150 ~ 48
DEVICE 16F877A
XTAL 4
DIM WZERO AS WORD, BTEN AS BYTE, WLONG AS WORD
OUTPUT PORTB.0
WZERO = 0 : BTEN = 10 : WLONG = 300
PORTB.0 = 1 : DELAYMS 0 : PORTB.0 = 0
PORTB.0 = 1 : DELAYMS 1 : PORTB.0 = 0
PORTB.0 = 1 : DELAYMS 10 : PORTB.0 = 0
PORTB.0 = 1 : DELAYMS 300 : PORTB.0 = 0
PORTB.0 = 1 : DELAYMS WZERO : PORTB.0 = 0
PORTB.0 = 1 : DELAYMS BTEN : PORTB.0 = 0
PORTB.0 = 1 : DELAYMS WLONG : PORTB.0 = 0
END
