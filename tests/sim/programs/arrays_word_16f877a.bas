' Elements of WORD arrays in one RAM bank: a constant fills both bytes (300 is 44 and 1), a WORD
' value is stored whole, a BYTE, BIT or constant value clears the high byte, a DWORD gives its low
' word. Read back by constant and variable index into WORD, BYTE (the low byte) and DWORD (high word
' cleared) variables, and copied between WORD and BYTE arrays.
' device: 16F877A
' end: FINISH
' cycles: 20000
' expect: R0 = 300
' expect: R1 = 77
' expect: R2 = 1
' expect: R3 = 39612
' expect: R4 = 1000
' expect: R5 = 4660
' expect: R6 = 0
' expect: R7 = 4660
' expect: S7 = 4660
' expect: S3 = 39612
' expect: SB = 52
' expect: SD = 4660
' expect: C1 = 77
' expect: C2 = 60
' expect: C0 = 44
DEVICE 16F877A
DIM W[8] AS WORD
DIM X[4] AS WORD
DIM Y[4] AS BYTE
DIM I AS BYTE
DIM I4 AS BYTE
DIM I6 AS BYTE
DIM IW AS WORD
DIM ID AS DWORD
DIM IB AS BIT
DIM V AS BYTE
DIM VW AS WORD
DIM VD AS DWORD
DIM VB AS BIT
DIM VC AS BIT
DIM R0 AS WORD
DIM R1 AS WORD
DIM R2 AS WORD
DIM R3 AS WORD
DIM R4 AS WORD
DIM R5 AS WORD
DIM R6 AS WORD
DIM R7 AS WORD
DIM S7 AS WORD
DIM S3 AS WORD
DIM SB AS BYTE
DIM SD AS DWORD
DIM C0 AS BYTE
DIM C1 AS WORD
DIM C2 AS WORD
MOVLW 7 : MOVWF I : MOVLW 4 : MOVWF I4 : MOVLW 6 : MOVWF I6
MOVLW 3 : MOVWF IW : MOVLW 1 : MOVWF IWH
MOVLW 2 : MOVWF ID : MOVLW 9 : MOVWF IDH : MOVWF IDHH : MOVWF IDHHH
BSF IB : BSF VB : BCF VC
MOVLW 77 : MOVWF V
MOVLW $34 : MOVWF VW : MOVLW $12 : MOVWF VWH
MOVLW $BC : MOVWF VD : MOVLW $9A : MOVWF VDH : MOVLW $78 : MOVWF VDHH : MOVLW $56 : MOVWF VDHHH
MOVLW 255 : MOVWF SDHH : MOVWF SDHHH
' The high bytes are filled first, so that a store that leaves them shows.
W[1] = 65535 : W[2] = 65535 : W[6] = 65535
' Stores
W[0] = 300
W[I] = VW
W[IB] = V
W[ID] = VB
W[IW] = VD
W[I4] = 1000
W[5] = VW
W[I6] = VC
' Reads by constant index
R0 = W[0] : R1 = W[1] : R2 = W[2] : R3 = W[3] : R4 = W[4] : R5 = W[5] : R6 = W[6] : R7 = W[7]
' Reads by variable index
S7 = W[I] : S3 = W[IW] : SB = W[I] : SD = W[I]
' Copies: WORD into WORD, BYTE into WORD (high byte cleared), WORD into BYTE (low byte)
X[IB] = W[IB]
X[0] = 65535
Y[2] = 60
X[0] = Y[ID]
Y[0] = W[0]
C1 = X[1] : C2 = X[0] : C0 = Y[0]
FINISH: JUMP FINISH
