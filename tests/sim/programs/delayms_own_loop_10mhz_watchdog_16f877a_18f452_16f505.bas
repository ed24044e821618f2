' DELAYMS where nothing else needs the microsecond delay runs its own millisecond loop: each
' millisecond is exactly the crystal's 2500 cycles at 10 MHz, so a pulse around DELAYMS n lasts
' n * 2500 cycles and the 16 to 20 of the pin writes, the call and the return; a count of 0 returns at
' once. Constant counts go in W (below 256) or with their high byte; BYTE and WORD variables too.
' The watchdog is on: its clear is one of the cycles of each millisecond, which stays exact.
' device: 16F877A 18F452 16F505
' xtal: 10
' cycles: 822500
' expect-pulse: PORTB.0 high 18 ~ 2
' expect-pulse: PORTB.0 high 2518 ~ 2
' expect-pulse: PORTB.0 high 25018 ~ 2
' expect-pulse: PORTB.0 high 750018 ~ 2
' expect-pulse: PORTB.0 high 18 ~ 2
' expect-pulse: PORTB.0 high 25018 ~ 2
' expect-cycles: 802630 ~ 44
DEVICE 16F877A
XTAL 10
DECLARE WATCHDOG ON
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
