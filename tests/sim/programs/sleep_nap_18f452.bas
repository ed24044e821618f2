' SLEEP with a count and NAP on a 16-bit core, woken by the watchdog (on, at 1:128 by default: 2.3 s,
' 2304000 cycles at 4 MHz, a period): SLEEP 3 sleeps twice, NAP once, so the program reaches FINISH
' after three periods.
' device: 18F452
' end: FINISH
' expect: STEPS = 2
' expect-cycles: 6912000 ~ 30000
' cycles: 8000000
DEVICE 18F452
XTAL 4
DECLARE WATCHDOG ON
DIM STEPS AS BYTE
STEPS = 0
SLEEP 3
STEPS = STEPS + 1
NAP 0
STEPS = STEPS + 1
FINISH:
END
