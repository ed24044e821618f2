' Arrays in every kind of place on a four-bank device: BIG runs from bank 0 into bank 1 and WX from
' bank 1 into bank 2 (both reached through the library's put@array, get@array, put@warray and
' get@warray), C1 lies in bank 1, and C2 and W2 in bank 2 (indirect bank bit set around the access).
' Loops write every element by a variable index (element i of a BYTE array gets i; of a WORD array
' i in the low byte and 255 - i in the high byte), then read every element back by variable index
' and count the mismatches; single elements are also read through their own symbols.
' device: 16F877A
' end: FINISH
' cycles: 200000
' expect: BAD = 0
' expect: R0 = 200
' expect: R89 = 89
' expect: R60 = 60
' expect: Q0 = 1234
' expect: Q39 = 55335
' expect: Q20 = 60180
' expect: S19 = 19
' expect: S9 = 9
' expect: P4 = 64260
DEVICE 16F877A
DIM I AS BYTE
DIM T AS BYTE
DIM TW AS WORD
DIM VW AS WORD
DIM BAD AS BYTE
DIM R0 AS BYTE
DIM R60 AS BYTE
DIM R89 AS BYTE
DIM Q0 AS WORD
DIM Q20 AS WORD
DIM Q39 AS WORD
DIM S9 AS BYTE
DIM S19 AS BYTE
DIM P4 AS WORD
' The PIC instructions written as statements select no bank: their variables stand in bank 0,
' declared before the arrays, and RESET_BANK precedes them where an array access may have left
' another bank selected.
DIM BIG[90] AS BYTE
DIM C1[20] AS BYTE
DIM WX[40] AS WORD
DIM C2[10] AS BYTE
DIM W2[5] AS WORD
CLRF BAD
' BIG: elements 89 down to 1 by the loop, element 0 by a constant index
MOVLW 89 : MOVWF I
FILLBIG:
BIG[I] = I
RESET_BANK
DJNZ I, FILLBIG
BIG[0] = 200
RESET_BANK
MOVLW 89 : MOVWF I
CHECKBIG:
T = BIG[I]
RESET_BANK
MOVF T, W : XORWF I, W : BTFSS STATUS, 2 : INCF BAD, F
DJNZ I, CHECKBIG
' WX: elements 39 down to 1
MOVLW 39 : MOVWF I
FILLWX:
MOVF I, W : MOVWF VW : COMF I, W : MOVWF VWH
WX[I] = VW
RESET_BANK
DJNZ I, FILLWX
WX[0] = 1234
RESET_BANK
MOVLW 39 : MOVWF I
CHECKWX:
TW = WX[I]
RESET_BANK
MOVF TW, W : XORWF I, W : BTFSS STATUS, 2 : INCF BAD, F
COMF I, W : XORWF TWH, W : BTFSS STATUS, 2 : INCF BAD, F
DJNZ I, CHECKWX
' C1 in bank 1, C2 and W2 in bank 2
MOVLW 19 : MOVWF I
FILLC1:
C1[I] = I
RESET_BANK
DJNZ I, FILLC1
MOVLW 19 : MOVWF I
CHECKC1:
T = C1[I]
RESET_BANK
MOVF T, W : XORWF I, W : BTFSS STATUS, 2 : INCF BAD, F
DJNZ I, CHECKC1
MOVLW 9 : MOVWF I
FILLC2:
C2[I] = I
RESET_BANK
DJNZ I, FILLC2
MOVLW 9 : MOVWF I
CHECKC2:
T = C2[I]
RESET_BANK
MOVF T, W : XORWF I, W : BTFSS STATUS, 2 : INCF BAD, F
DJNZ I, CHECKC2
MOVLW 4 : MOVWF I
FILLW2:
MOVF I, W : MOVWF VW : COMF I, W : MOVWF VWH
W2[I] = VW
RESET_BANK
DJNZ I, FILLW2
MOVLW 4 : MOVWF I
CHECKW2:
TW = W2[I]
RESET_BANK
MOVF TW, W : XORWF I, W : BTFSS STATUS, 2 : INCF BAD, F
COMF I, W : XORWF TWH, W : BTFSS STATUS, 2 : INCF BAD, F
DJNZ I, CHECKW2
R0 = BIG[0] : R60 = BIG[60] : R89 = BIG[89]
Q0 = WX[0] : Q20 = WX[20] : Q39 = WX[39]
S19 = C1[19] : S9 = C2[9] : P4 = W2[4]
FINISH: JUMP FINISH
