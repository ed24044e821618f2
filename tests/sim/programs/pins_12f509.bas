' HIGH, LOW, TOGGLE, INPUT and OUTPUT on a 12-bit core, whose direction registers are written
' from RAM shadows with Tris. A GPIO-only device numbers its pins 0-7 and 8-15 both on GPIO.
' device: 12F509
' cycles: 20000
' expect-pin: GPIO.0 = 1
' expect-pin: GPIO.1 = 1
' expect-pin: GPIO.4 = 1
' expect-pin: GPIO.5 = 1
' expect: TRISB = $CC
DEVICE 12F509
DIM P AS BYTE
DIM PW AS WORD
HIGH GPIO.0
LOW 1
P = 4
HIGH P
PW = 5
LOW PW
TOGGLE PW
P = 9
TOGGLE P
INPUT 0
OUTPUT 0
END
