' FLOAT literals written with an exponent, signed or not, with and without a decimal point: each is
' one number in an assignment, in an expression with a variable, in a folded constant expression, in
' a condition and into integer targets (the sign after E belongs to the exponent, not an operator).
' device: 16F877A 18F452
' end: FINISH
' cycles: 400000
' expect-float: FA = 0.001 ~ 1e-8
' expect-float: FB = 250
' expect-float: FC = -0.015 ~ 1e-8
' expect-float: FD = 250.001 ~ 1e-4
' expect-float: FE = 0.985 ~ 1e-6
' expect-float: FF = 500
' expect-float: FG = 0.002 ~ 1e-8
' expect-float: FH = 1000
' expect: WA = 250
' expect: WB = 1000
' expect: VC = 3
DEVICE 16F877A
DIM FA AS FLOAT
DIM FB AS FLOAT
DIM FC AS FLOAT
DIM FD AS FLOAT
DIM FE AS FLOAT
DIM FF AS FLOAT
DIM FG AS FLOAT
DIM FH AS FLOAT
DIM FONE AS FLOAT
DIM WA AS WORD
DIM WB AS WORD
DIM VC AS BYTE
FA = 1E-3
FB = 2.5E+2
FC = -1.5E-2
FONE = 1
FD = FB + 1E-3
FE = FONE - 1.5E-2
FF = 2.5E+2 * 2
FG = 1E-3 * 2
FH = 1E3
WA = 2.5E+2
WB = 1E3
VC = 0
IF FA < 1E-2 THEN VC = VC + 1
IF FB >= 2.5E+2 THEN VC = VC + 2
IF FC > -1E-2 THEN VC = VC + 4
FINISH: JUMP FINISH
