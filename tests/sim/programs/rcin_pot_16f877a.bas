' RCIN times how long a charged capacitor keeps the pin high: R = 10 kOhm, C = 100 nF discharge in
' about 1650 instruction cycles at 4 MHz, 165 passes of 10. POT charges its pin for 10 ms, then adds
' the scale to a sum for every discharge step (15 cycles at 4 MHz) after which the pin still reads
' high and returns the sum's high byte: a pin that falls about 545 steps after the charge (the program
' is timed so), with scale 32, gives about 68; a pin that never falls overflows the sum and gives 255.
' device: 16F877A
' gpsim: module library libgpsim_modules
' gpsim: module load pulldown RC
' gpsim: RC.resistance = 10000
' gpsim: RC.capacitance = 100e-9
' gpsim: node nRc
' gpsim: attach nRc RC.pin portb0
' gpsim: stimulus asynchronous_stimulus
' gpsim: initial_state 1
' gpsim: { 400000, 0 }
' gpsim: name falls
' gpsim: end
' gpsim: node nFalls
' gpsim: attach nFalls falls portb1
' gpsim: module load pullup UP
' gpsim: UP.resistance = 100
' gpsim: node nUp
' gpsim: attach nUp UP.pin portb2
' expect: OK = %111
' cycles: 2000000
DEVICE 16F877A
XTAL 4
DIM TIME AS WORD, SCALED AS BYTE, FULL AS BYTE, OK AS BYTE
HIGH PORTB.0
DELAYMS 100
RCIN PORTB.0, HIGH, TIME
DELAYMS 280
SCALED = POT PORTB.1, 32
POT PORTB.2, 255, FULL
OK = 0
IF TIME >= 150 AND TIME <= 180 THEN OK.0 = 1
IF SCALED >= 66 AND SCALED <= 70 THEN OK.1 = 1
IF FULL = 255 THEN OK.2 = 1
END
