' The 16F59 selects its RAM banks with FSR bits 5, 6 and 7; the variables lie in banks 0 to 3, whose
' selections write bits 5 and 6. A PEEK at an address from 128 up, a constant or one held in a
' variable, loads FSR with bit 7 set: left so, every later access of a variable in bank 1 would reach
' bank 5 instead. The variables of bank 1 written and read after such PEEKs hold their values where
' the listing puts them.
' device: 16F59
' end: FINISH
' cycles: 200000
' expect: R1 = 21
' expect: R2 = 42
' expect: S = 63
' expect: LESS = 7
DEVICE 16F59
DIM X AS BYTE
DIM PAD[24] AS BYTE
DIM R1 AS BYTE
DIM R2 AS BYTE
DIM S AS BYTE
DIM AD AS BYTE
DIM LESS AS BYTE
PAD[0] = 1
X = PEEK $F5
R1 = 21
AD = $E0
X = PEEK AD
R2 = R1 * 2
S = R1 + R2
LESS = R2 - 35
FINISH:
GOTO FINISH
