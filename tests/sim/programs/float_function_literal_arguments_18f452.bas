' A floating-point literal makes a maths function's argument FLOAT wherever it stands: alone in
' parentheses, in an expression of constants, after a blank. Read as a WORD, ASIN(0.5) would be
' ASIN(0) and SQR(2.5) SQR(2).
' device: 18F452
' cycles: 2000000
' expect-float: F1 = 0.4794255 ~ 0.0005
' expect-float: F2 = 0.8775826 ~ 0.0005
' expect-float: F3 = 0.5463025 ~ 0.0005
' expect-float: F4 = 0.4636476 ~ 0.0005
' expect-float: F5 = 0.5235988 ~ 0.0005
' expect-float: F6 = 1.0471976 ~ 0.0005
' expect-float: F7 = 1.5811388 ~ 0.0005
' expect-float: F8 = 0.9162907 ~ 0.0005
' expect-float: F9 = 0.3979400 ~ 0.0005
' expect-float: F10 = 0.9827937 ~ 0.0005
' expect-float: F11 = 0.9315965 ~ 0.0005
' expect-float: F12 = 1.0969100 ~ 0.0005
' expect-float: F13 = 1.3181161 ~ 0.0005
' expect-float: F14 = 2.5
' expect: M1 = 523
DEVICE 18F452
DIM F1 AS FLOAT, F2 AS FLOAT, F3 AS FLOAT, F4 AS FLOAT, F5 AS FLOAT, F6 AS FLOAT, F7 AS FLOAT
DIM F8 AS FLOAT, F9 AS FLOAT, F10 AS FLOAT, F11 AS FLOAT, F12 AS FLOAT, F13 AS FLOAT, F14 AS FLOAT
DIM M1 AS WORD
F1 = SIN(0.5)
F2 = COS(0.5)
F3 = TAN(0.5)
F4 = ATAN(0.5)
F5 = ASIN(0.5)
F6 = ACOS(0.5)
F7 = SQR(2.5)
F8 = LOG(2.5)
F9 = LOG10(2.5)
F10 = ATAN(2 * 0.75)
F11 = TAN(0.25 + 0.5)
F12 = LOG10(10 + 2.5)
F13 = ACOS (0.25)
F14 = ABS(0.5 - 3)
M1 = ASIN(0.5) * 1000
END
