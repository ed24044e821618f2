' LCD_COUNTER.BAS - a 16F877A with a 4 MHz crystal counts quarter seconds on a 2-line text LCD
' (an HD44780 module) wired with four data lines: D4 to D7 on RB4 to RB7, RS on RB3, E on RB2
' and R/W to ground. The first line shows a title, the second the count.
DEVICE 16F877A
XTAL 4
CONFIG XT_OSC, WDT_OFF, PWRTE_ON, BOREN_ON, LVP_OFF, CP_OFF
DECLARE LCD_INTERFACE 4
DECLARE LCD_DTPIN PORTB.4
DECLARE LCD_RSPIN PORTB.3
DECLARE LCD_ENPIN PORTB.2
DECLARE LCD_LINES 2
DIM TICKS AS WORD                 ' COUNT is a command's name: a variable needs another one
CLS
PRINT AT 1, 1, "QUARTER SECONDS"
TICKS = 0
AGAIN:
PRINT AT 2, 1, "COUNT ", DEC TICKS
DELAYMS 250
INC TICKS
GOTO AGAIN
