' COUNTER at 24 MHz for 56 seconds: at 300 passes of its counting loop a millisecond that is
' 16,800,000 passes, more than the 16,777,216 that three count bytes hold, so the gate runs on the
' count's fourth byte. A 1 kHz square wave gives one rising edge a millisecond: exactly 56000, and
' the gate ends 56 seconds (336,000,000 cycles) after it opens. The watchdog is on, which the loop
' clears, so that it does not reset the part during the count.
' device: 16F877A 16F505
' xtal: 24
' cycles: 340000000
' gpsim: module library libgpsim_modules
' gpsim: module load pulsegen P1
' gpsim: P1.clear = 0
' gpsim: P1.set = 3000
' gpsim: P1.period = 6000
' gpsim: node nSquare
' gpsim: attach nSquare P1.pin portb0
' expect: C = 56000
' expect-cycles: 336000400 ~ 400
DEVICE 16F877A
XTAL 24
DECLARE WATCHDOG ON
DIM C AS WORD
C = COUNTER PORTB.0, 56000
END
