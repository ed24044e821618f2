' FLOAT variables on the 16-bit core: integers of every width converted into floats and back
' (unsigned BYTE and WORD, signed DWORD, fractions truncated towards zero), constants stored, and
' floats compared with floats, integers and constants.
' device: 18F452
' end: FINISH
' cycles: 200000
' expect-float: FB = 200
' expect-float: FW = 50000
' expect-float: FD = -123456
' expect-float: FBIG = 2147483647
' expect-float: FC = -2.5
' expect: B2 = 254
' expect: W2 = 50000
' expect: D2 = -123456
' expect: D3 = -1234567
' expect: D4 = -2
' expect: W3 = 65535
' expect: B3 = 3
' expect: RGT = 15
' expect: RLE = 0
DEVICE 18F452
DIM FB AS FLOAT
DIM FW AS FLOAT
DIM FD AS FLOAT
DIM FBIG AS FLOAT
DIM FC AS FLOAT
DIM FT AS FLOAT
DIM B AS BYTE
DIM W AS WORD
DIM D AS DWORD
DIM B2 AS BYTE
DIM B3 AS BYTE
DIM W2 AS WORD
DIM W3 AS WORD
DIM D2 AS DWORD
DIM D3 AS DWORD
DIM D4 AS DWORD
DIM RGT AS BYTE
DIM RLE AS BYTE
B = 200
FB = B
W = 50000
FW = W
D = -123456
FD = D
D = 2147483647
FBIG = D
FC = -2.5
B2 = FC
W2 = FW
D2 = FD
FT = -1234567
D3 = FT
D4 = FC
FT = 65535.9
W3 = FT
FT = 3.99
B3 = FT
RGT = 0
IF FW > FC THEN RGT = RGT + 1
IF FB >= 200 THEN RGT = RGT + 2
IF FD < FC THEN RGT = RGT + 4
IF FW = W THEN RGT = RGT + 8
RLE = 0
IF FC > FB THEN RLE = RLE + 1
IF FD >= FC THEN RLE = RLE + 2
IF FB = 201 THEN RLE = RLE + 4
IF FW < 49999.5 THEN RLE = RLE + 8
FINISH: JUMP FINISH
