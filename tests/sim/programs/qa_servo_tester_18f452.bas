' A servo tester on an 18F452: a knob on AN0 (read with ADIN) sets the servo's start position,
' 1000 to 2000 microseconds through the */ operator, then a sweep steps it to the end stop, where
' the pulse is held at 2000 and a SOUND beep marks the limit (note 100: 28 passes of 50
' microseconds each half period); the knob also sets the brightness of a lamp driven by HPWM,
' whose pin (RC2) is wired back to RD0 for PULSIN to measure (39 passes of 2 microseconds).
' device: 18F452
' xtal: 20
' cycles: 600000
' gpsim: module library libgpsim_modules
' gpsim: module load pullup V0
' gpsim: V0.resistance = 100
' gpsim: V0.voltage = 1.999
' gpsim: node nKnob
' gpsim: attach nKnob porta0 V0.pin
' gpsim: node nLamp
' gpsim: attach nLamp portc2 portd0
' expect: KNOB = 409
' expect: WIDTH = 2000
' expect: LIMITS = 1
' expect: DUTY = 102
' expect: LAMP_HIGH = 39
' expect-pulse: PORTB.4 high 7000 ~ 20
' expect-pulse: PORTB.4 low 7000 ~ 20
' expect-pulse: PORTB.4 high 7000 ~ 20
' expect-pulse: PORTB.3 high 6995 ~ 40
' expect-pulse: PORTB.3 high 8245 ~ 40
' expect-pulse: PORTB.3 high 9495 ~ 40
' expect-pulse: PORTB.3 high 10000 ~ 40
DEVICE 18F452
XTAL 20
DECLARE CCP1_PIN PORTC.2
SYMBOL SERVO_OUT = PORTB.3
SYMBOL BUZZER = PORTB.4
DIM KNOB AS WORD
DIM WIDTH AS WORD
DIM DUTY AS BYTE
DIM LAMP_HIGH AS WORD
DIM SWEEP AS BYTE
DIM LIMITS AS BYTE
ADCON1 = %10000000            ' right justified, the converter's inputs analogue
LOW SERVO_OUT
LOW BUZZER
LIMITS = 0
KNOB = ADIN 0
WIDTH = (KNOB */ 250) + 1000  ' 0 to 1023 becomes 1000 to 2000 microseconds
SERVO SERVO_OUT, WIDTH
FOR SWEEP = 1 TO 3
    DELAYMS 2
    WIDTH = WIDTH + 250
    IF WIDTH > 2000 THEN
        WIDTH = 2000
        INC LIMITS
        SOUND BUZZER, [100, 2]
    ENDIF
    SERVO SERVO_OUT, WIDTH
NEXT
DUTY = KNOB >> 2
HPWM 1, DUTY, 5000
PULSIN PORTD.0, 1, LAMP_HIGH
END
