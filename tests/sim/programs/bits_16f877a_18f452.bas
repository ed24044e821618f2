' The bit commands on BYTE, WORD and DWORD variables: SETBIT and CLEARBIT with constant, variable
' and expression bit numbers, GETBIT into BYTE, WORD and BIT destinations, ROL and ROR through a
' carry set from SET, CLEAR or a constant, and LOADBIT with every form of bit number (constant,
' variable, BIT, expression, array element) and value (constant, variable, BIT, expression). A
' bit number known only at run time that lies beyond the variable is taken modulo its width; one
' written as an expression of constants is the one bit it folds to.
' device: 16F877A 18F452
' cycles: 50000
' expect: SB = 8
' expect: SW = 4096
' expect: SD = 33554432
' expect: CW = $FFDF
' expect: CD = $7FFFFFFF
' expect: SB2 = 128
' expect: G1 = 1
' expect: G2 = 1
' expect: G3 = 0
' expect: G4 = 1
' expect: GT = 1
' expect: R1 = 2
' expect: R2 = $C0
' expect: RW = 2
' expect: ROTD = $80000000
' expect: L1 = 4
' expect: LW = 512
' expect: LW2 = $FDFF
' expect: LD = $40000000
' expect: LB = 2
' expect: LB2 = 8
' expect: LB3 = $EF
' expect: LB4 = $FB
' expect: LB5 = 32
' expect: KW = 512
' expect: KG = 1
' expect: KL = $FDFF
DEVICE 16F877A
DIM SB AS BYTE
DIM SW AS WORD
DIM SD AS DWORD
DIM N AS BYTE
DIM T AS BIT
DIM CW AS WORD
DIM CD AS DWORD
DIM SB2 AS BYTE
DIM G1 AS BYTE
DIM G2 AS WORD
DIM G3 AS BYTE
DIM G4 AS BYTE
DIM GT AS BYTE
DIM R1 AS BYTE
DIM R2 AS BYTE
DIM RW AS WORD
DIM ROTD AS DWORD
DIM L1 AS BYTE
DIM LW AS WORD
DIM LW2 AS WORD
DIM LD AS DWORD
DIM V AS BYTE
DIM LB AS BYTE
DIM LB2 AS BYTE
DIM LB3 AS BYTE
DIM LB4 AS BYTE
DIM LB5 AS BYTE
DIM ARR[3] AS BYTE
DIM KW AS WORD, KG AS BYTE, KL AS WORD
SB = 0 : SETBIT SB, 3
SW = 0 : SETBIT SW, 12
SD = 0 : N = 25 : SETBIT SD, N
CW = $FFFF : CLEARBIT CW, N - 20
CD = $FFFFFFFF : CLEARBIT CD, 31
SB2 = 0 : N = 6 : SETBIT SB2, N + 1
G1 = GETBIT SW, 12
N = 25 : G2 = GETBIT SD, N
N = 24 : G3 = GETBIT SD, N
G4 = GETBIT SB2, N - 17
T = GETBIT SB, 3
IF T = 1 THEN GT = 1
R1 = $81 : ROL R1, CLEAR
R2 = $81 : ROR R2, SET
RW = $8001 : ROL RW, 0
ROTD = 1 : ROR ROTD, 1
L1 = 0 : LOADBIT L1, 2, 1
LW = 0 : N = 9 : LOADBIT LW, N, 1
LW2 = $FFFF : LOADBIT LW2, N, 0
LD = 0 : V = 3 : N = 30 : LOADBIT LD, N, V
LB = 0 : LOADBIT LB, T, T
LB2 = 0 : LOADBIT LB2, N - 27, 1
LB3 = $FF : N = 12 : LOADBIT LB3, N, 0
LB4 = $FF : LOADBIT LB4, 2, V + 1
ARR[1] = 5 : LB5 = 0 : LOADBIT LB5, ARR[1], T
KW = 0 : SETBIT KW, 4 + 5
KG = GETBIT SW, 2 * 6
KL = $FFFF : LOADBIT KL, 3 * 3, 0
END
