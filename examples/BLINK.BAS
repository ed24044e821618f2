' BLINK.BAS - an LED on pin RB0 of a 16F84 (through a resistor to ground) blinks once a second with
' a 4 MHz crystal. The fuses select the crystal oscillator and turn the watchdog off: a 16F84 with
' erased fuses runs on its RC oscillator, and its watchdog would reset the program every few
' seconds. RB0 becomes an output when its direction bit in TRISB is cleared; the loop then drives
' the pin high and low, waiting half a second after each change.
CONFIG XT_OSC, WDT_OFF, PWRTE_ON, CP_OFF
POKE TRISB, %11111110
AGAIN:
POKE PORTB, 1
DELAYMS 500
POKE PORTB, 0
DELAYMS 500
GOTO AGAIN
