' I2C_LOG.BAS - a 16F877A with a 4 MHz crystal logs eight readings of AN0 into a 24LC02 serial
' EEPROM (SDA on RC4 and SCL on RC3, each with a 4.7k pull-up; A0 to A2 and WP to ground), one
' every 100 ms. Each record is two bytes, the record's number and the reading's upper 8 bits,
' from address 0 on. When the log is full, the LED on RD0 lights and the program stops.
DEVICE 16F877A
XTAL 4
CONFIG XT_OSC, WDT_OFF, PWRTE_ON, BOREN_ON, LVP_OFF, CP_OFF
DECLARE SDA_PIN PORTC.4
DECLARE SCL_PIN PORTC.3
DECLARE ADIN_RES 10
DECLARE ADIN_TAD 8_FOSC
DECLARE ADIN_STIME 50
SYMBOL EEPROM_WRITE = $A0         ' the 24LC02's control byte for a write
SYMBOL LOG_FULL = PORTD.0
DIM RECORD AS BYTE
DIM ADDRESS AS BYTE
DIM READING AS WORD
DIM LEVEL AS BYTE
ADCON1 = %10001110                ' right-justified result, AN0 analog, the other pins digital
PORTC = 0                         ' the bus lines are pulled low by making them outputs
LOW LOG_FULL
ADDRESS = 0
FOR RECORD = 1 TO 8
  READING = ADIN 0
  LEVEL = READING >> 2            ' an expression item would go out as a WORD: two bytes
  BUSOUT EEPROM_WRITE, ADDRESS, [RECORD, LEVEL]
  DELAYMS 5                       ' the EEPROM's write cycle
  ADDRESS = ADDRESS + 2
  DELAYMS 100
NEXT
HIGH LOG_FULL
END
