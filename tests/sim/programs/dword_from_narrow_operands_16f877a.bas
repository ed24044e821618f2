' Sums and differences of BYTE, WORD and constant operands into a DWORD take all 32 bits: a carry
' out of a WORD sum reaches the third byte even when the high byte is 255, and a difference below
' zero is the 32-bit two's complement, whatever the operands' banks.
' device: 16F877A
' end: FINISH
' cycles: 20000
' expect: S1 = 65536
' expect: S2 = 65536
' expect: S3 = 131070
' expect: S4 = 65791
' expect: D1 = 4294967295
' expect: D2 = 4294901761
' expect: D3 = 4294967041
' expect: D4 = 4294967040
' expect: D5 = 4294901761
' expect: D6 = 65535
DEVICE 16F877A
DIM XB AS BYTE
DIM XW AS WORD
DIM YB AS BYTE AT $A0
DIM YW AS WORD AT $A0 + 1
DIM S1 AS DWORD AT $110
DIM S2 AS DWORD AT $110 + 4
DIM S3 AS DWORD AT $110 + 8
DIM S4 AS DWORD AT $110 + 12
DIM D1 AS DWORD
DIM D2 AS DWORD
DIM D3 AS DWORD
DIM D4 AS DWORD
DIM D5 AS DWORD
DIM D6 AS DWORD
XW = 65535
YW = 1
S1 = XW + YW
XW = 65408
YW = 128
S2 = XW + YW
XW = 65535
YW = 65535
S3 = XW + YW
XW = 65535
S4 = XW + 256
XB = 0
YB = 1
D1 = XB - YB
XB = 1
D2 = XB - 65536
XW = 0
D3 = XW - 255
D4 = 0 - XW - 256
YW = 65535
XB = 0
D5 = XB - YW
XW = 0
D6 = 65535 - XW
FINISH:
GOTO FINISH
