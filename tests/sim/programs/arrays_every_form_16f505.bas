' On the 12-bit core, arrays that cross a bank boundary (AB from bank 1 into bank 2, AW from bank 2
' into bank 3) reached through find@address with every kind of index (a BYTE, WORD or BIT variable,
' an expression) and of value (a constant, a BYTE, WORD or BIT variable from another bank), read into
' BYTE, WORD and BIT variables and an expression (RX is 45, and 100 more when the BIT
' was set), and stepped in place by INC.
' device: 16F505
' end: FINISH
' cycles: 20000
' expect: AB#0 = 1
' expect: AB#1 = 55
' expect: AB#2 = 44
' expect: AB#3 = 33
' expect: AB#4 = 66
' expect: AB#5 = 77
' expect: AW#0:2 = 1
' expect: AW#1:2 = 33
' expect: AW#2:2 = 22136
' expect: AW#3:2 = 4661
' expect: RB = 77
' expect: RW = 4660
' expect: RX = 145
DEVICE 16F505
DIM PAD[22] AS BYTE
DIM AB[6] AS BYTE
DIM PAD2[8] AS BYTE
DIM AW[4] AS WORD
DIM I AS BYTE
DIM IW AS WORD
DIM IT AS BIT
DIM VB AS BYTE
DIM VW AS WORD
DIM VT AS BIT
DIM RB AS BYTE
DIM RW AS WORD
DIM RT AS BIT
DIM RX AS BYTE
I = 5 : AB[I] = 77
IW = 4 : AB[IW] = 66
IT = 1 : AB[IT] = 55
I = 1 : AB[I + 1] = 44
VB = 33 : I = 3 : AB[I] = VB
VT = 1 : I = 0 : AB[I] = VT
I = 3 : VW = 4660 : AW[I] = VW
IW = 2 : AW[IW] = 22136
IT = 1 : AW[IT] = VB
I = 0 : AW[I] = VT
I = 5 : RB = AB[I]
I = 3 : RW = AW[I]
I = 5 : RT = AB[I]
I = 1 : RX = AB[I + 1] + 1
IF RT = 1 THEN RX = RX + 100
I = 3 : INC AW[I]
FINISH: GOTO FINISH
