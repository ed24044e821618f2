' VAL with the array in bank 2, which indirect addressing reaches with IRP set: the text is read
' from there, and the bytes at the same place in bank 0 are not read instead.
' device: 16F877A
' cycles: 300000
' expect: BACK = 12345
' expect: NEGATIVE = -77
DEVICE 16F877A
XTAL 4
DIM PAD1[80] AS BYTE
DIM PAD2[80] AS BYTE
DIM TEXT[12] AS BYTE
DIM BACK AS WORD
DIM NEGATIVE AS WORD
STR TEXT = "12345", 0
BACK = VAL(TEXT, DEC)
STR TEXT = "-4D", 0
NEGATIVE = VAL(TEXT, HEX)
END
