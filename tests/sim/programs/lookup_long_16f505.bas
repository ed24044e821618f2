' LOOKUPL and LOOKDOWNL on the 12-bit core (one statement of each, in subroutines: every table's
' entry code must stand in the lower half of a 512-word page): entries that are WORD and BYTE
' variables, one in a high RAM bank, bits set and clear, a constant and a string; indexes in range
' and past the list; LOOKDOWNL with the greater-than relation, found and not found.
' device: 16F505
' end: FINISH
' cycles: 100000
' expect: R0 = 1234
' expect: R1 = 55
' expect: R2 = 4321
' expect: R3 = 1
' expect: R4 = 0
' expect: R5 = 65
' expect: R6 = 777
' expect: DGT = 2
' expect: DNONE = 77
DEVICE 16F505
DIM I AS BYTE
DIM WI AS WORD
DIM VB AS BYTE
DIM VW AS WORD
DIM HW AS WORD AT $50
DIM FLAGS AS BYTE
DIM R AS WORD
DIM D AS BYTE
DIM R0 AS WORD
DIM R1 AS WORD
DIM R2 AS WORD
DIM R3 AS WORD
DIM R4 AS WORD
DIM R5 AS WORD
DIM R6 AS WORD
DIM DGT AS BYTE
DIM DNONE AS BYTE
VB = 55 : VW = 1234 : HW = 4321 : FLAGS = 8
I = 0 : GOSUB FETCH : R0 = R
I = 1 : GOSUB FETCH : R1 = R
I = 2 : GOSUB FETCH : R2 = R
I = 3 : GOSUB FETCH : R3 = R
I = 4 : GOSUB FETCH : R4 = R
I = 5 : GOSUB FETCH : R5 = R
I = 6 : GOSUB FETCH : R6 = R
WI = 2500 : GOSUB SEARCH : DGT = D
WI = 3000 : GOSUB SEARCH : DNONE = D
FINISH: JUMP FINISH
FETCH: R = 777
LOOKUPL I, [VW, VB, HW, FLAGS.3, FLAGS.2, "A"], R
RETURN
SEARCH: D = 77
LOOKDOWNL WI, > [1000, 2000, 3000], D
RETURN
