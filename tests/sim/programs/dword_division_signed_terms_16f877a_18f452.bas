' With SIGNED_DWORD_TERMS the DWORD division is signed (quotient cut toward zero, remainder with the
' dividend's sign) at run time, and a division of constants folded by the compiler, whole or as a
' step of a longer expression, gives the same values.
' device: 16F877A 18F452
' cycles: 200000
' expect: Q1 = 4294967293
' expect: Q2 = 4294967293
' expect: R1 = 4294967295
' expect: R2 = 4294967295
' expect: Q3 = 3
' expect: Q4 = 3
' expect: S1 = 4294967287
' expect: S2 = 4294967289
DEVICE 16F877A
DECLARE SIGNED_DWORD_TERMS ON
DIM D1 AS DWORD, D7 AS DWORD, Q1 AS DWORD, Q2 AS DWORD, R1 AS DWORD, R2 AS DWORD, Q3 AS DWORD, Q4 AS DWORD
DIM S1 AS DWORD, S2 AS DWORD, M7 AS DWORD, M2 AS DWORD
D1 = -6 : D7 = -7 : M7 = -7 : M2 = -2
Q1 = -6 / 2
Q2 = D1 / 2
R1 = -7 // 2
R2 = D7 // 2
Q3 = -7 / -2
Q4 = M7 / M2
S1 = D1 + -6 / 2
S2 = D1 + -7 // 2
END
