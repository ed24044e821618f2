' The constants of the typed moves are read as the language reads numbers, whatever the notation:
' $F0 and %11110000 (which the assembler would read as its current address and as a remainder),
' 0xF0, a quoted character, and expressions holding them; a BIT variable given for the variable
' and bit number of a BIT operand stands for both, and so does a bit of a byte (FL.3).
' device: 16F877A 16F505 18F452
' cycles: 20000
' expect: XB = 240
' expect: XW = 240
' expect: XC = 97
' expect: XD = 241
' expect: XE = 27
' expect: XF = 8
' expect: XG = 1
' expect: XH = 0
DEVICE 16F877A
DIM XB AS BYTE, XW AS WORD, XC AS BYTE, XD AS BYTE, XE AS BYTE, XF AS BYTE, XG AS BYTE, XH AS BYTE
DIM FLG AS BIT, FLH AS BIT
SYMBOL KC = $10
XF = 0 : FLH = 1
NUM_BYTE $F0, XB
NUM_WORD %11110000, XW
NUM_BYTE "a", XC
NUM_BYTE $F0 + 1, XD
NUM_BYTE KC + %1011, XE
NUM_BIT 1, XF.3
NUM_BIT 1, FLG
BIT_BYTE FLG, XG
BIT_BIT XF.0, FLH
BIT_BYTE FLH, XH
END
