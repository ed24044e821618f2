' Float literals keep all 24 bits of their mantissa, rounded to the nearest FLOAT (a tie to the even
' mantissa): 4294967040 is exact, 0.1 and 3.14159 are the nearest floats, and values between two
' floats round up, down or, on a tie, to the even one, also into the next exponent.
' device: 16F877A 18F452
' cycles: 100000
' end: FINISH
' expect-float: FL = 4294967040
' expect-float: FT = 0.1
' expect-float: FN = -0.1
' expect-float: FP = 3.14159
' expect-float: FM = 0.001
' expect-float: FR = 16777216
' expect-float: FE = 16777216
' expect-float: FO = 16777220
' expect-float: FX = 16777215
DEVICE 16F877A
DIM FL AS FLOAT
DIM FT AS FLOAT
DIM FN AS FLOAT
DIM FP AS FLOAT
DIM FM AS FLOAT
DIM FR AS FLOAT
DIM FE AS FLOAT
DIM FO AS FLOAT
DIM FX AS FLOAT
FL = 4294967040.0
FT = 0.1
FN = -0.1
FP = 3.14159
FM = 1.0E-3
FR = 16777217.0
FE = 16777215.5
FO = 16777219.0
FX = 16777215.0
FINISH:
GOTO FINISH
