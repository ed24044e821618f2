' Elements of BYTE arrays in one RAM bank, written by constant, BYTE, WORD, DWORD and BIT indexes
' from every kind of value (BYTE, the low byte of a WORD or DWORD, a BIT, a constant, another
' element), then read back by constant index (the element's own symbol) and by variable index into
' BYTE, WORD and DWORD variables. The first and the last element are among them.
' device: 16F877A
' end: FINISH
' cycles: 20000
' expect: R0 = 11
' expect: R1 = 1
' expect: R2 = 153
' expect: R3 = 0
' expect: R4 = 52
' expect: R5 = 250
' expect: R6 = 200
' expect: R7 = 1
' expect: R9 = 77
' expect: S9 = 77
' expect: S4 = 52
' expect: S1 = 1
' expect: S2 = 153
' expect: SW = 77
' expect: SD = 52
' expect: T0 = 52
' expect: T1 = 77
' expect: T9 = 11
DEVICE 16F877A
DIM A[10] AS BYTE
DIM B[10] AS BYTE
DIM I AS BYTE
DIM I3 AS BYTE
DIM I6 AS BYTE
DIM IW AS WORD
DIM ID AS DWORD
DIM IB AS BIT
DIM V AS BYTE
DIM VW AS WORD
DIM VD AS DWORD
DIM VB AS BIT
DIM VC AS BIT
DIM R0 AS BYTE
DIM R1 AS BYTE
DIM R2 AS BYTE
DIM R3 AS BYTE
DIM R4 AS BYTE
DIM R5 AS BYTE
DIM R6 AS BYTE
DIM R7 AS BYTE
DIM R9 AS BYTE
DIM S1 AS BYTE
DIM S2 AS BYTE
DIM S4 AS BYTE
DIM S9 AS BYTE
DIM SW AS WORD
DIM SD AS DWORD
DIM T0 AS BYTE
DIM T1 AS BYTE
DIM T9 AS BYTE
MOVLW 9 : MOVWF I : MOVLW 3 : MOVWF I3 : MOVLW 6 : MOVWF I6
MOVLW 4 : MOVWF IW : MOVLW 1 : MOVWF IWH
MOVLW 2 : MOVWF ID : MOVLW 7 : MOVWF IDH : MOVWF IDHH : MOVWF IDHHH
BSF IB : BSF VB : BCF VC
MOVLW 77 : MOVWF V
MOVLW $34 : MOVWF VW : MOVLW $12 : MOVWF VWH
MOVLW $99 : MOVWF VD : MOVLW $88 : MOVWF VDH : MOVWF VDHH : MOVWF VDHHH
MOVLW 255 : MOVWF SWH : MOVWF SDH : MOVWF SDHH : MOVWF SDHHH
' Stores
A[0] = 11
A[I] = V
A[IW] = VW
A[ID] = VD
A[IB] = VB
A[3] = 5
A[I3] = VC
A[5] = 250
A[I6] = 200
A[7] = VB
' Reads by constant index
R0 = A[0] : R1 = A[1] : R2 = A[2] : R3 = A[3] : R4 = A[4]
R5 = A[5] : R6 = A[6] : R7 = A[7] : R9 = A[9]
' Reads by variable index
S9 = A[I] : S4 = A[IW] : S1 = A[IB] : S2 = A[ID]
SW = A[I] : SD = A[IW]
' Elements copied into elements
B[0] = A[IW]
B[IB] = A[I]
B[I] = A[0]
T0 = B[0] : T1 = B[1] : T9 = B[9]
FINISH: JUMP FINISH
