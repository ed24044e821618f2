' RCIN times how long a charged capacitor keeps the pin high: R = 10 kOhm, C = 100 nF discharge in
' about 1650 instruction cycles at 4 MHz, 165 passes of 10. POT on a pin held high by a strong pull-up
' overflows its sum and gives 255; on a pin pulled low by a strong pull-down it reads low after the
' first discharge step and gives 0.
' device: 16F505 18F452
' gpsim: module library libgpsim_modules
' gpsim: module load pulldown RC
' gpsim: RC.resistance = 10000
' gpsim: RC.capacitance = 100e-9
' gpsim: node nRc
' gpsim: attach nRc RC.pin portb0
' gpsim: module load pullup PU1
' gpsim: PU1.resistance = 100
' gpsim: node nUp
' gpsim: attach nUp PU1.pin portb2
' gpsim: module load pulldown PD1
' gpsim: PD1.resistance = 100
' gpsim: node nDown
' gpsim: attach nDown PD1.pin portb3
' expect: OK = %111
' cycles: 2000000
DEVICE 16F505
XTAL 4
DIM TIME AS WORD, FULL AS BYTE, NONE AS BYTE, OK AS BYTE
HIGH PORTB.0
DELAYMS 100
RCIN PORTB.0, HIGH, TIME
POT PORTB.2, 255, FULL
NONE = 9
NONE = POT PORTB.3, 255
OK = 0
IF TIME >= 150 AND TIME <= 180 THEN OK.0 = 1
IF FULL = 255 THEN OK.1 = 1
IF NONE = 0 THEN OK.2 = 1
END
