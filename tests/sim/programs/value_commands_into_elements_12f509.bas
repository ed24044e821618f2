' On the 12-bit core as well, a command that yields a value stands as the whole value of an
' array element (LOOKUP, LOOKUPL, LOOKDOWN, ABS, DIG and GETBIT) in BYTE and WORD elements at
' constant, variable and expression indexes, one with a "-" before it; the elements around each
' stay as they were.
' device: 12F509
' expect: WORDS#0 = 1234
' expect: WORDS#1 = -1234
' expect: WORDS#2 = $AAAA
' expect: BYTES#0 = 9
' expect: BYTES#1 = 30
' expect: BYTES#2 = 2
' expect: BYTES#3 = 4
' expect: BYTES#4 = 1
' expect: BYTES#5 = $55
DEVICE 12F509
DIM WORDS[3] AS WORD
DIM BYTES[6] AS BYTE
DIM I AS BYTE
DIM W AS WORD                 ' -1234 is 64302 as a WORD
WORDS[2] = $AAAA
BYTES[5] = $55
I = 0
W = -1234
WORDS[I] = ABS W
WORDS[I + 1] = -ABS W
BYTES[I] = LOOKUPL I, [9, 1000]
I = 2
BYTES[I - 1] = LOOKUP I, [10, 20, 30, 40]
BYTES[I] = LOOKDOWN 30, [10, 20, 30]
BYTES[3] = DIG W, 3
W = %100
BYTES[I + 2] = GETBIT W, 2
END
