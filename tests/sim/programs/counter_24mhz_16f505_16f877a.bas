' COUNTER at 24 MHz, where a millisecond is 300 passes of the counting loop, more than a byte holds:
' a 1 kHz square wave (6000 cycles a period) gives one edge a millisecond for 10 and for 40 ms.
' device: 16F505 16F877A
' xtal: 24
' gpsim: module library libgpsim_modules
' gpsim: module load pulsegen P1
' gpsim: P1.clear = 0
' gpsim: P1.set = 3000
' gpsim: P1.period = 6000
' gpsim: node nSquare
' gpsim: attach nSquare P1.pin portb0
' expect: OK = %11
' cycles: 2000000
DEVICE 16F505
XTAL 24
DIM TENMS AS WORD, FORTYMS AS WORD, OK AS BYTE
COUNTER PORTB.0, 10, TENMS
COUNTER PORTB.0, 40, FORTYMS
OK = 0
IF TENMS >= 9 AND TENMS <= 11 THEN OK.0 = 1
IF FORTYMS >= 39 AND FORTYMS <= 41 THEN OK.1 = 1
END
