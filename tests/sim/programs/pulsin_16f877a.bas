' PULSIN measures the next complete pulse of the level in passes of 10 instruction cycles, so a
' measure may fall short of the width: the edges that start and end it are each seen within a pass,
' and the count starts after the routine's own set-up (the pulse of 1230 cycles reads 121 or 122 as
' the statement starts a few cycles earlier or later): a high pulse of 2000 cycles, a low pulse of
' 3500 cycles (waiting through the low level already under way and the high level after it), a pin
' number in the value form; a pin that never changes gives 0 once PULSIN_MAXIMUM passes have gone by.
' device: 16F877A
' gpsim: stimulus asynchronous_stimulus
' gpsim: initial_state 0
' gpsim: { 1000, 1, 3000, 0, 4000, 1, 5000, 0, 8500, 1, 9000, 0, 9500, 1, 10730, 0 }
' gpsim: name pulses
' gpsim: end
' gpsim: node nPulses
' gpsim: attach nPulses pulses portb0
' expect: OK = %1111
' expect: NONE = 0
' cycles: 200000
DEVICE 16F877A
XTAL 4
DECLARE PULSIN_MAXIMUM 2000
DIM HIGHW AS WORD, LOWW AS WORD, BYNUMBER AS WORD, NONE AS WORD, PIN AS BYTE, OK AS BYTE
PULSIN PORTB.0, HIGH, HIGHW
PULSIN PORTB.0, 0, LOWW
PIN = 0
BYNUMBER = PULSIN PIN, 1
NONE = 77
PULSIN PORTB.7, 1, NONE
OK = 0
IF HIGHW >= 199 AND HIGHW <= 200 THEN OK.0 = 1
IF LOWW >= 349 AND LOWW <= 350 THEN OK.1 = 1
IF BYNUMBER >= 121 AND BYNUMBER <= 123 THEN OK.2 = 1
IF NONE = 0 THEN OK.3 = 1
END
