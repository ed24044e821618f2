' HPWM starts the CCP1 module in PWM mode; its pin (RC2) is wired to RB0, where PULSIN measures the
' wave in passes of 10 cycles. 1000 Hz at 4 MHz is a period of 1000 cycles (prescaler 1:4, PR2 249):
' duty 64 is high for 250 cycles. A frequency below Timer2's reach, given at run time, is held to the
' lowest it makes, 4096 cycles (1:16, PR2 255): duty 128 is then high for 2048 cycles.
' device: 16F877A 18F452
' gpsim: node nCcp
' gpsim: attach nCcp portc2 portb0
' expect: PR2 = 255
' expect: OK = %111
' cycles: 400000
DEVICE 16F877A
XTAL 4
DECLARE CCP1_PIN PORTC.2
DIM QUICK AS WORD, SLOW AS WORD, LOWPART AS WORD, HZ AS WORD, OK AS BYTE
HPWM 1, 64, 1000
PULSIN PORTB.0, 1, QUICK
PULSIN PORTB.0, 0, LOWPART
HZ = 10
HPWM 1, 128, HZ
PULSIN PORTB.0, 1, SLOW
OK = 0
IF QUICK >= 24 AND QUICK <= 25 THEN OK.0 = 1
IF LOWPART >= 74 AND LOWPART <= 75 THEN OK.1 = 1
IF SLOW >= 204 AND SLOW <= 205 THEN OK.2 = 1
END
