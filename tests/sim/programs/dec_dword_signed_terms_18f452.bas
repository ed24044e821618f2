' DEC and INC of DWORD variables at the edges of the sign bit and of the whole range, with signed
' DWORD terms declared: the setting changes how the 32-bit divide and multiply treat their operands,
' never the in-place count of INC and DEC, which wraps at 2^32 like any other DWORD sum.
' device: 18F452
' end: FINISH
' cycles: 20000
' expect: D1 = 2147483647
' expect: D2 = 4294967295
' expect: D3 = 4294967294
' expect: D4 = 2147483648
' expect: D5 = 0
' expect: D6 = 2147483648
DEVICE 18F452
DECLARE SIGNED_DWORD_TERMS ON
DIM D1 AS DWORD
DIM D2 AS DWORD
DIM D3 AS DWORD AT $200
DIM D4 AS DWORD AT $300
DIM D5 AS DWORD
DIM D6 AS DWORD
D1 = 2147483648
DEC D1
D2 = 0
DEC D2
D3 = 4294967295
DEC D3
D4 = 2147483647
INC D4
D5 = 4294967295
INC D5
D6 = 2147483649
DEC D6
FINISH:
GOTO FINISH
