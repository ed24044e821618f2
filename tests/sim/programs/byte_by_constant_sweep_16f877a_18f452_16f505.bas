' Every BYTE from 0 to 255 divided by constants that take every form of the byte division: on the
' 16-bit core a product by the divisor's reciprocal shifted right by 1 to 7 (3, 5, 10, 100, 33, 77,
' 129, 255) or, where the reciprocal takes a ninth bit, the dividend added first (7, 11, 21, 39, 78,
' 195); on the others the 8-step routine. The quotients and the remainders are summed in order, and
' the running sums summed again (so a wrong value anywhere changes the second sum), against plain
' arithmetic over the same order: dividend by dividend, divisor by divisor as the lines stand.
' device: 16F877A 18F452 16F505
' expect: S1 = 31803
' expect: S2 = 30171
' expect: T1 = 48743
' expect: T2 = 39405
DEVICE 16F877A
DIM I AS WORD, B AS BYTE, QB AS BYTE, RB AS BYTE
DIM S1 AS WORD, S2 AS WORD, T1 AS WORD, T2 AS WORD
FOR I = 0 TO 255
    B = I
    QB = B / 3 : RB = B // 3 : GOSUB ACC
    QB = B / 5 : RB = B // 5 : GOSUB ACC
    QB = B / 10 : RB = B // 10 : GOSUB ACC
    QB = B / 100 : RB = B // 100 : GOSUB ACC
    QB = B / 33 : RB = B // 33 : GOSUB ACC
    QB = B / 77 : RB = B // 77 : GOSUB ACC
    QB = B / 129 : RB = B // 129 : GOSUB ACC
    QB = B / 7 : RB = B // 7 : GOSUB ACC
    QB = B / 11 : RB = B // 11 : GOSUB ACC
    QB = B / 21 : RB = B // 21 : GOSUB ACC
    QB = B / 39 : RB = B // 39 : GOSUB ACC
    QB = B / 78 : RB = B // 78 : GOSUB ACC
    QB = B / 195 : RB = B // 195 : GOSUB ACC
    QB = B / 255 : RB = B // 255 : GOSUB ACC
NEXT
END

ACC:
S1 = S1 + QB : S2 = S2 + S1
T1 = T1 + RB : T2 = T2 + T1
RETURN
