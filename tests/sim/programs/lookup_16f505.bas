' LOOKUP and LOOKDOWN on the 12-bit core, whose tables are entered through v@g in the lower half of
' a 512-word page: a BYTE index in range, at the last entry and past the list, a WORD whose low byte
' is in range, a BIT, a constant; a string entry of every printable character summed over the whole
' table and one index past it; LOOKDOWN found, not found and with a WORD value above 255.
' device: 16F505
' end: FINISH
' cycles: 200000
' expect: U0 = 10
' expect: U2 = 30
' expect: U3 = 77
' expect: UW257 = 77
' expect: UW1 = 20
' expect: UT = 20
' expect: UK = 30
' expect: SUM = 7548
' expect: LAST = 77
' expect: D2 = 2
' expect: D8 = 77
' expect: DW263 = 77
DEVICE 16F505
DIM I AS BYTE
DIM WI AS WORD
DIM TI AS BIT
DIM R AS BYTE
DIM U0 AS BYTE
DIM U2 AS BYTE
DIM U3 AS BYTE
DIM UW257 AS BYTE
DIM UW1 AS BYTE
DIM UT AS BYTE
DIM UK AS BYTE
DIM CH AS BYTE
DIM SUM AS WORD
DIM LAST AS BYTE
DIM D2 AS BYTE
DIM D8 AS BYTE
DIM DW263 AS BYTE
I = 0 : GOSUB BYBYTE : U0 = R
I = 2 : GOSUB BYBYTE : U2 = R
I = 3 : GOSUB BYBYTE : U3 = R
WI = 257 : GOSUB BYWORD : UW257 = R
WI = 1 : GOSUB BYWORD : UW1 = R
TI = 1 : R = 77 : LOOKUP TI, [10, 20, 30], R : UT = R
LOOKUP 2, [10, 20, 30], UK
SUM = 0
FOR I = 0 TO 94
CH = 77
LOOKUP I, [" !#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~"], CH
SUM = SUM + CH
LAST = CH
NEXT
I = 9 : GOSUB SEARCH : D2 = R
I = 8 : GOSUB SEARCH : D8 = R
WI = 263 : R = 77 : LOOKDOWN WI, [5, 7, 9], R : DW263 = R
FINISH: JUMP FINISH
BYBYTE: R = 77
LOOKUP I, [10, 20, 30], R
RETURN
BYWORD: R = 77
LOOKUP WI, [10, 20, 30], R
RETURN
SEARCH: R = 77
LOOKDOWN I, [5, 7, 9], R
RETURN
