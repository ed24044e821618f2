' A 16F88 reads a voltage on AN0 (ANSEL chooses the analog pins, ADCON1's ADFM right-justifies)
' and sets the PWM duty on CCP1 (RB0 with the erased CCPMX fuse) from its top 8 bits: high for
' 153/256 of the 1000 cycles of the period, 597 of them, whose top 8 bits CCPR1L holds.
' device: 16F88
' cycles: 400000
' gpsim: module library libgpsim_modules
' gpsim: module load pullup V1
' gpsim: V1.resistance = 100
' gpsim: V1.voltage = 3.0
' gpsim: node nAN0
' gpsim: attach nAN0 porta0 V1.pin
' expect: READING = 614
' expect: DUTY = 153
' expect: TRISB = $FE
' expect: CCPR1L = 149
DEVICE 16F88
DIM READING AS WORD
DIM DUTY AS BYTE
ANSEL = %00000001
ADCON1 = %10000000
READING = ADIN 0
DUTY = READING >> 2
HPWM 1, DUTY, 1000
END
