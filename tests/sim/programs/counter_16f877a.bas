' COUNTER counts the rising edges on a pin during a number of milliseconds: a 1 kHz square wave
' gives one edge a millisecond, by a register bit and by a pin number in the value form, into a WORD
' and a BYTE; a pin without edges counts 0.
' device: 16F877A
' gpsim: module library libgpsim_modules
' gpsim: module load pulsegen P1
' gpsim: P1.clear = 0
' gpsim: P1.set = 500
' gpsim: P1.period = 1000
' gpsim: node nSquare
' gpsim: attach nSquare P1.pin portb0
' expect: OK = %111
' expect: QUIET = 0
' cycles: 400000
DEVICE 16F877A
XTAL 4
DIM TENMS AS WORD, TWENTYMS AS BYTE, QUIET AS WORD, PIN AS BYTE, OK AS BYTE
COUNTER PORTB.0, 10, TENMS
PIN = 0
TWENTYMS = COUNTER PIN, 20
QUIET = 5
COUNTER PORTB.7, 5, QUIET
OK = 0
IF TENMS >= 9 AND TENMS <= 11 THEN OK.0 = 1
IF TWENTYMS >= 19 AND TWENTYMS <= 21 THEN OK.1 = 1
IF QUIET = 0 THEN OK.2 = 1
END
