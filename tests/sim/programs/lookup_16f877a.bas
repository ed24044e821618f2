' LOOKUP and LOOKDOWN on the 14-bit core: indexes in range, at the last entry and past the list (a
' WORD whose low byte is in range stays past it), constant, expression and BIT indexes, the value
' form, every destination kind, an array element as index and as destination, a value command as
' index, and a string entry of every printable character (its codes summed by a loop over the whole
' table).
' device: 16F877A
' end: FINISH
' cycles: 200000
' expect: U0 = 10
' expect: U2 = 30
' expect: U3 = 77
' expect: UW257 = 77
' expect: UW1 = 20
' expect: UK = 30
' expect: UE = 30
' expect: UT = 20
' expect: UV = 21
' expect: UWORD = 30
' expect: UB = 8
' expect: UAX = 20
' expect: SUM = 7471
' expect: LAST = 126
' expect: D2 = 2
' expect: D8 = 77
' expect: DW263 = 77
' expect: DK = 1
' expect: DV = 3
' expect: DS = 4
' expect: UARR = 30
' expect: UNEST = 30
' expect: DARR = 1
' expect-float: FV = 20
DEVICE 16F877A
DIM I AS BYTE
DIM WI AS WORD
DIM TI AS BIT
DIM U0 AS BYTE
DIM U2 AS BYTE
DIM U3 AS BYTE
DIM UW257 AS BYTE
DIM UW1 AS BYTE
DIM UK AS BYTE
DIM UE AS BYTE
DIM UT AS BYTE
DIM UV AS BYTE
DIM UWORD AS WORD
DIM UB AS BYTE
DIM ARR[3] AS BYTE
DIM CH AS BYTE
DIM SUM AS WORD
DIM LAST AS BYTE
DIM D2 AS BYTE
DIM D8 AS BYTE
DIM DW263 AS BYTE
DIM DK AS BYTE
DIM DV AS BYTE
DIM DS AS BYTE
DIM IDX[3] AS BYTE
DIM UARR AS BYTE
DIM UNEST AS BYTE
DIM DARR AS BYTE
DIM FV AS FLOAT
DIM UAX AS BYTE
U3 = 77 : UW257 = 77 : D8 = 77 : DW263 = 77
I = 0 : LOOKUP I, [10, 20, 30], U0
I = 2 : LOOKUP I, [10, 20, 30], U2
I = 3 : LOOKUP I, [10, 20, 30], U3
WI = 257 : LOOKUP WI, [10, 20, 30], UW257
WI = 1 : LOOKUP WI, [10, 20, 30], UW1
LOOKUP 2, [10, 20, 30], UK
I = 1 : LOOKUP I + 1, [10, 20, 30], UE
TI = 1 : LOOKUP TI, [10, 20, 30], UT
I = 0 : UV = LOOKUP I, [21, 30]
I = 2 : LOOKUP I, [10, 20, 30], UWORD
I = 1 : LOOKUP I, [0, 1], UB.3
I = 1 : LOOKUP I, [10, 20, 30], ARR[2]
SUM = 0
FOR I = 0 TO 93
LOOKUP I, [" !#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~"], CH
SUM = SUM + CH
NEXT
I = 94
LAST = 0
LOOKUP I, [" !#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~"], LAST
I = 93
LOOKUP I, [" !#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~"], LAST
I = 9 : LOOKDOWN I, [5, 7, 9], D2
I = 8 : LOOKDOWN I, [5, 7, 9], D8
WI = 263 : LOOKDOWN WI, [5, 7, 9], DW263
LOOKDOWN 7, [5, 7, 9], DK
I = 3 : DV = LOOKDOWN I + 6, [5, 7, 8, 9, 9]
I = "o" : LOOKDOWN I, ["Hello"], DS
UAX = ARR[2]
IDX[1] = 2 : IDX[2] = 7
LOOKUP IDX[1], [10, 20, 30], UARR
I = 9 : LOOKUP LOOKDOWN I, [5, 7, 9], [10, 20, 30], UNEST
LOOKDOWN IDX[2], [5, 7, 9], DARR
I = 1 : FV = LOOKUP I, [10, 20]
FINISH: JUMP FINISH
