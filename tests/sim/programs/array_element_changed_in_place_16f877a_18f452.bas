' An element changed by an operation on itself (ARR[I] = ARR[I] op v, the element written alike on
' both sides) is changed where it lies: steps of 1 and 255 through 255 and 0, constants, a named
' constant, and BYTE and WORD variables for each of + - & | ^, in an array placed past a 120-byte one
' (bank 1 on the 16F877A, beyond the access bank on the 18F452) and in one past a second large array
' (bank 2 on the 16F877A, reached with IRP; bank 1 on the 18F452), their last elements, with BYTE,
' WORD and BIT indexes placed in another bank. The index itself may be the operand and stays as it
' was; another element on the right (ARR[JJ] + 1) is read, not changed.
' device: 16F877A 18F452
' expect: ARR#0 = 255
' expect: ARR#1 = 8
' expect: ARR#2 = 205
' expect: ARR#3 = 34
' expect: ARR#4 = 27
' expect: ARR#5 = 204
' expect: ARR#6 = 250
' expect: ARR#7 = 47
' expect: ARR#8 = 251
' expect: ARR#9 = 254
' expect: AR2#3 = 46
' expect: II = 7
' expect: JJ = 6
DEVICE 16F877A
SYMBOL LOWBITS = 3
DIM PAD[120] AS BYTE
DIM ARR[10] AS BYTE
DIM PAD2[100] AS BYTE
DIM AR2[4] AS BYTE
DIM II AS BYTE, JJ AS WORD, VB AS BYTE, VW AS WORD, TT AS BIT
VB = 53 : VW = 1000
ARR[9] = 255 : II = 9
ARR[II] = ARR[II] + 1
ARR[II] = ARR[II] - 1
ARR[II] = ARR[II] + 255
ARR[6] = 100 : JJ = 6
ARR[JJ] = ARR[JJ] + 200
ARR[JJ] = ARR[JJ] - 50
ARR[5] = $F0 : II = 5
ARR[II] = ARR[II] & $3C
ARR[II] = ARR[II] | LOWBITS
ARR[II] = ARR[II] ^ $FF
ARR[4] = 230 : II = 4
ARR[II] = ARR[II] + VB
ARR[3] = 10 : II = 3
ARR[II] = ARR[II] - VW
ARR[2] = $5A : II = 2
ARR[II] = ARR[II] & VB
ARR[II] = ARR[II] | VW
ARR[II] = ARR[II] ^ VB
ARR[1] = 9 : TT = 1
ARR[TT] = ARR[TT] - 1
ARR[0] = 0 : II = 0
ARR[II] = ARR[II] - 1
II = 8
ARR[II] = ARR[JJ] + 1
ARR[7] = 40 : II = 7
ARR[II] = ARR[II] + II
AR2[3] = 250 : II = 3
AR2[II] = AR2[II] + VB
AR2[II] = AR2[II] ^ 1
II = 7
END
