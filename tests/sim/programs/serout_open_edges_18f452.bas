' SEROUT with open output (the pin driven low for a 0 and released for a 1, the PORTB pull-ups
' giving the high level) at 9600 baud on 4 MHz, with number items at the edges of their widths and
' digit counts: 32-bit signed and hexadecimal values, padded and cut decimals (a value below 65536
' has five decimal places and sixteen binary ones), signed words and bytes, and the prefixed forms.
' device: 18F452
' xtal: 4
' cycles: 3000000
' serial: PORTB.0 9600
' expect-serial: "-2147483648,DEADBEEF,4294967295,%10100101,-1,00007,0000000000000001,-1000000000000000,65535,535,#-32768,$-80,-128,0\r\n"
DEVICE 18F452
XTAL 4
DIM D AS DWORD
DIM E AS DWORD
DIM W AS WORD
DIM B AS BYTE
INTCON2.7 = 0
DELAYMS 2
D = $80000000
E = $DEADBEEF
W = $8000
B = 128
SEROUT PORTB.0, 32852, [SDEC D, ",", HEX8 E, ",", DEC 4294967295, ",", IBIN8 $A5, ",", SHEX -1, ","]
SEROUT PORTB.0, 32852, [DEC10 7, ",", BIN32 1, ",", SBIN W, ",", DEC5 65535, ",", DEC3 65535, ",", ISDEC W, ","]
SEROUT PORTB.0, 32852, [ISHEX B, ",", SDEC B, ",", DEC 0, 13, 10]
END
