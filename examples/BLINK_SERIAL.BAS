' BLINK_SERIAL.BAS - a 12F509 on its internal 4 MHz oscillator blinks an LED on GP1 once a second
' and tells a terminal each time, at 9600 baud on GP0. The serial line is inverted (RSOUT's
' default): it idles low, so GP0 can drive a PC's RS232 input through a 22k resistor.
DEVICE 12F509
XTAL 4
CONFIG IntRC_OSC, WDT_OFF, MCLRE_OFF, CP_OFF
DECLARE RSOUT_PIN GPIO.0
DECLARE SERIAL_BAUD 9600
SYMBOL LED = GPIO.1
DIM BLINKS AS BYTE
LOW GPIO.0                        ' the inverted line's idle level
LOW LED
DELAYMS 10                        ' the line rests at idle before the first character
BLINKS = 0
AGAIN:
INC BLINKS
RSOUT "BLINK ", DEC BLINKS, 13, 10
HIGH LED
DELAYMS 500
LOW LED
DELAYMS 500
GOTO AGAIN
