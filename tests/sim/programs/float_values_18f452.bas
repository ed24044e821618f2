' FLOAT values on the 16-bit core with the variables above the access bank: the float work registers stay in
' the access bank, the variables are reached in their banks. Negation into an integer, the four orderings,
' and = and <> (through the equality test, which counts every zero as equal).
' device: 18F452
' end: FINISH
' cycles: 300000
' expect: NB = 2
' expect: ND = 123456
' expect: VGT = 1
' expect: VGE = 0
' expect: VLT = 1
' expect: VLE = 1
' expect: JMP = 7
' expect-float: FZ = 0
DEVICE 18F452
DIM PAD[200] AS BYTE
DIM FA AS FLOAT
DIM FB AS FLOAT
DIM FZ AS FLOAT
DIM FN AS FLOAT
DIM NB AS BYTE
DIM ND AS DWORD
DIM D AS DWORD
DIM VGT AS BYTE
DIM VGE AS BYTE
DIM VLT AS BYTE
DIM VLE AS BYTE
DIM JMP AS BYTE
FA = -2.5
FB = 1000.25
D = -123456
FN = D
NB = -FA
ND = -FN
VGT = 0 : VGE = 0 : VLT = 0 : VLE = 0
IF FB > FA THEN VGT = 1
IF FA >= FB THEN VGE = 1
IF FA < FB THEN VLT = 1
IF FB <= FB THEN VLE = 1
FZ = 0
JMP = 0
IF FA <> FB THEN JMP = JMP + 1
IF FZ = 0 THEN JMP = JMP + 2
FN = -FZ
IF FN = FZ THEN JMP = JMP + 4
IF FA = FB THEN JMP = JMP + 8
FINISH: JUMP FINISH
