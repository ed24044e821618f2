' The timed pin commands on a 12-bit core, whose routines return W cleared and leave their results in
' work bytes: PULSOUT inverts the pin for passes of 10 cycles, PULSIN measures a high pulse of 2000
' cycles (one pass of polling short at most), COUNTER counts a 1 kHz square wave for 10 ms, PWM keeps
' its pin high in duty of 256 steps.
' device: 16F505
' gpsim: stimulus asynchronous_stimulus
' gpsim: initial_state 0
' gpsim: { 3000, 1, 5000, 0 }
' gpsim: name pulses
' gpsim: end
' gpsim: node nPulses
' gpsim: attach nPulses pulses portb0
' gpsim: module library libgpsim_modules
' gpsim: module load pulsegen P1
' gpsim: P1.clear = 0
' gpsim: P1.set = 500
' gpsim: P1.period = 1000
' gpsim: node nSquare
' gpsim: attach nSquare P1.pin portb2
' expect-pulse: PORTB.1 high 1000 ~ 0
' expect-pulse: PORTC.3 high 50 ~ 0
' expect-high-share: PORTC.0 = 0.25 ~ 0.01
' expect: OK = %11
' cycles: 400000
DEVICE 16F505
XTAL 4
DIM WIDTH AS WORD, EDGES AS WORD, PIN AS BYTE, OK AS BYTE
LOW PORTB.1
PULSOUT PORTB.1, 100
PIN = 11
LOW PIN
PULSOUT PIN, 5
PULSIN PORTB.0, 1, WIDTH
EDGES = COUNTER PORTB.2, 10
LOW PORTC.0
PWM PORTC.0, 64, 2
OK = 0
IF WIDTH >= 199 AND WIDTH <= 200 THEN OK.0 = 1
IF EDGES >= 9 AND EDGES <= 11 THEN OK.1 = 1
END
