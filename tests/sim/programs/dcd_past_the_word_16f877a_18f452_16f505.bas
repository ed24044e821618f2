' DCD n is 2 to the power n in 16 bits: from 16 on the bit has left the word and the value is 0,
' whether n is a BYTE, a WORD (of 256 or more too, not its low byte), an element, a constant or an
' expression; below 16 it is the bit itself.
' device: 16F877A 18F452 16F505
' expect: RS#0 = 1
' expect: RS#1 = 32768
' expect: RS#2 = 0
' expect: RS#3 = 0
' expect: RS#4 = 0
' expect: RS#5 = 0
' expect: RS#6 = 32
' expect: RS#7 = 0
' expect: RS#8 = 0
' expect: RS#9 = 0
' expect: RS#10 = 512
' expect: RS#11 = 0
' expect: RS#12 = 0
' expect: RS#13 = 0
' expect: RS#14 = 2
' expect: R1 = 0
' expect: R2 = 0
' expect: R3 = 8
DEVICE 16F877A
DIM B AS BYTE, W AS WORD, BA[2] AS BYTE, WA[2] AS WORD, R1 AS BYTE, R2 AS WORD, R3 AS BYTE
DIM RS[15] AS WORD
B = 0 : RS[0] = DCD B
B = 15 : RS[1] = DCD B
B = 16 : RS[2] = DCD B
B = 28 : RS[3] = DCD B
B = 255 : RS[4] = DCD B
W = 256 : RS[5] = DCD W
W = 5 : RS[6] = DCD W
W = 270 : RS[7] = DCD W
WA[1] = 265 : RS[8] = DCD WA[1]
BA[1] = 20 : RS[9] = DCD BA[1]
WA[0] = 9 : RS[10] = DCD WA[0]
RS[11] = DCD 300
RS[12] = DCD 20
W = 15 : RS[13] = DCD W + 1
W = 65535 : RS[14] = DCD W + 2
B = 200 : R1 = DCD B + B
R2 = DCD W
R3 = DCD 3
END
