' ADC_REPORT.BAS - a 16F877A with a 4 MHz crystal measures the voltage on AN0 (RA0, 0 to 5 V
' against its 5 V supply) twice a second and reports it on the USART's TX pin (RC6) at 9600 baud,
' as the converter's reading and in millivolts.
DEVICE 16F877A
XTAL 4
CONFIG XT_OSC, WDT_OFF, PWRTE_ON, BOREN_ON, LVP_OFF, CP_OFF
DECLARE HSERIAL_BAUD 9600
DECLARE ADIN_RES 10               ' the converter's 10 bits: readings 0 to 1023
DECLARE ADIN_TAD 8_FOSC           ' 2 us conversion clock at 4 MHz
DECLARE ADIN_STIME 50             ' microseconds for the input to settle before each reading
DIM RAW AS WORD
DIM MILLIVOLTS AS WORD
ADCON1 = %10001110                ' right-justified result, AN0 analog, the other pins digital
TRISC = %10111111                 ' RC6, the USART's TX, an output
AGAIN:
RAW = ADIN 0
' 5000 / 1023 millivolts per step: */ multiplies and keeps the product divided by 256,
' and 1251 / 256 is 4.887.
MILLIVOLTS = RAW */ 1251
HSEROUT ["AN0 ", DEC RAW, " = ", DEC MILLIVOLTS, " mV", 13, 10]
DELAYMS 500
GOTO AGAIN
