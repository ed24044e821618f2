' An energy meter on an 18F452 whose working data lies past the first 256 bytes of RAM: a string
' in a BYTE array sent by a REPEAT loop left with BREAK, a checksum over it by WHILE, a WORD array
' summed with STEP into DWORD totals (a WORD element times a constant into a DWORD), a DWORD
' difference sent in hex, and a FLOAT product truncated into a WORD.
' device: 18F452
' xtal: 20
' cycles: 2000000
' serial: PORTC.6 19200
' expect-serial: "POWER OK E=273098 D=19C8C1E W=979 C=7B\r\n"
' expect: ENERGY = 273098
' expect: SQUARES = 27309800
' expect: DIFF = 27036702
' expect: WHOLE = 979
' expect: CHECKSUM = $7B
' expect: POSN = 8
' expect: FILLER#199 = $5A
' expect-float: WATTS = 979.625
DEVICE 18F452
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM FILLER[200] AS BYTE          ' pushes the working data past bank 0
DIM MESSAGE[20] AS BYTE
DIM READINGS[40] AS WORD
DIM ENERGY AS DWORD
DIM SQUARES AS DWORD
DIM I AS BYTE
DIM POSN AS BYTE
DIM CH AS BYTE
DIM VOLTS AS FLOAT
DIM WATTS AS FLOAT
DIM WHOLE AS WORD
DIM CHECKSUM AS BYTE
DIM DIFF AS DWORD
OUTPUT PORTC.6
STR MESSAGE = "POWER OK", 0
FILLER[199] = $5A
FOR I = 0 TO 39
    READINGS[I] = I * 1000 + 7
NEXT
ENERGY = 0 : SQUARES = 0
FOR I = 0 TO 39 STEP 3
    ENERGY = ENERGY + READINGS[I]
    SQUARES = SQUARES + READINGS[I] * 100
NEXT
DIFF = SQUARES - ENERGY
VOLTS = 230.5
WATTS = VOLTS * 4.25          ' 979.625
WHOLE = WATTS
CHECKSUM = 0
POSN = 0
WHILE MESSAGE[POSN] <> 0
    CHECKSUM = CHECKSUM ^ MESSAGE[POSN]
    INC POSN
WEND
I = 0
REPEAT
    CH = MESSAGE[I]
    IF CH = 0 THEN BREAK
    HSEROUT [CH]
    INC I
UNTIL I >= 20
HSEROUT [" E=", DEC ENERGY, " D=", HEX DIFF, " W=", DEC WHOLE, " C=", HEX2 CHECKSUM, 13, 10]
END
