' PWM keeps the pin high in duty of every 256 steps; SERVO makes one high pulse of the microseconds
' given, lengthened by the few instructions that load the width and call the delay.
' device: 18F452
' expect-high-share: PORTB.1 = 0.25 ~ 0.01
' expect-high-share: PORTC.2 = 0.75 ~ 0.01
' expect-pulse: PORTB.2 high 7500 ~ 10
' expect-pulse: PORTB.2 high 1500 ~ 10
' expect: FINISHED = 1
' cycles: 2000000
DEVICE 18F452
XTAL 20
DIM WIDTH AS WORD, PIN AS BYTE, FINISHED AS BYTE
LOW PORTB.1
PWM PORTB.1, 64, 4
PIN = 10
LOW PIN
PWM PIN, 192, 2
SERVO PORTB.2, 1500
WIDTH = 300
SERVO PORTB.2, WIDTH
FINISHED = 1
END
