' Expressions into a BYTE: where every step is + - * & | or ^ of BYTEs and constants below 256, the
' steps work in one byte, and the BYTE gets the low byte of the value as plain arithmetic gives it
' (B = 200, C = 100); a division or a shift needs the high byte of a step, and keeps the 16-bit
' steps there, so (B + C) / 2 is 150 and (B + C) >> 1 is 150, not 22.
' device: 16F877A 18F452 16F505
' expect: II = 0
' expect: R1 = 44
' expect: R2 = 250
' expect: R3 = 33
' expect: R4 = 175
' expect: R5 = 150
' expect: R6 = 150
' expect: R7 = 156
' expect: R8 = 144
DEVICE 16F877A
DIM II AS BYTE, B AS BYTE, C AS BYTE, R1 AS BYTE, R2 AS BYTE, R3 AS BYTE, R4 AS BYTE
DIM R5 AS BYTE, R6 AS BYTE, R7 AS BYTE, R8 AS BYTE
II = 7 : B = 200 : C = 100
II = (II + 1) & 7
R1 = (B + C) & 255
R2 = B + C - 50
R3 = (B * C) | 1
R4 = B ^ C + 3
R5 = (B + C) / 2
R6 = (B + C) >> 1
R7 = -B + C
R8 = B + 300 - C
END
