' Shifts take the whole value and let zeros in, in every form: a BYTE or a small constant shifted left
' into a DWORD keeps all 32 bits; >> of a DWORD in place and of a constant into a DWORD is logical;
' a WORD or DWORD shifted right into a narrower destination is shifted whole, then cut; a count of 32
' or more leaves 0; a BIT destination takes bit 0 of the shifted value (x << 0 is bit 0 of x, a right
' shift by 8 or more of a BYTE gives 0). OR and XOR into a DWORD combine all four bytes.
' device: 16F877A
' end: FINISH
' cycles: 200000
' expect: Q1 = 32768
' expect: Q2 = 65536
' expect: Q3 = 65536
' expect: Q4 = 32768
' expect: Q5 = 65280
' expect: Q6 = 4278190080
' expect: Q7 = 5
' expect: Q8 = 0
' expect: Q9 = 1073741824
' expect: Q10 = 16777215
' expect: Q11 = 4095
' expect: Q12 = 268435455
' expect: Q13 = $F0F0F0FF
' expect: Q14 = $F0F0E2C4
' expect: Q15 = $F0F0F1F1
' expect: B1 = $12
' expect: B2 = $23
' expect: B3 = $12
' expect: W1 = $2345
' expect: W2 = $4567
' expect: B4 = $2B
' expect: FL = $E5
DEVICE 16F877A
DIM XB AS BYTE
DIM XW AS WORD
DIM XD AS DWORD
DIM N AS BYTE
DIM YD AS DWORD AT $A0
DIM FL AS BYTE
SYMBOL T0 = FL.0
SYMBOL T1 = FL.1
SYMBOL T2 = FL.2
SYMBOL T3 = FL.3
SYMBOL T4 = FL.4
SYMBOL T5 = FL.5
DIM Q1 AS DWORD
DIM Q2 AS DWORD
DIM Q3 AS DWORD
DIM Q4 AS DWORD
DIM Q5 AS DWORD
DIM Q6 AS DWORD
DIM Q7 AS DWORD
DIM Q8 AS DWORD
DIM Q9 AS DWORD
DIM Q10 AS DWORD
DIM Q11 AS DWORD
DIM Q12 AS DWORD
DIM Q13 AS DWORD
DIM Q14 AS DWORD
DIM Q15 AS DWORD
DIM B1 AS BYTE
DIM B2 AS BYTE
DIM B3 AS BYTE
DIM B4 AS BYTE
DIM W1 AS WORD
DIM W2 AS WORD
FL = $DA
XB = 1
N = 15
Q1 = XB << N
N = 16
Q2 = XB << N
Q3 = 1 << N
N = 15
Q4 = 1 << N
XB = 255
Q5 = XB << 8
Q6 = XB << 24
XB = 5
T0 = XB << 0
T1 = XB << 1
N = 0
T2 = XB << N
Q7 = XB + (1 << 33)
Q8 = 1 << 32
Q9 = 2147483648
Q9 = Q9 >> 1
Q10 = 4294967295
Q10 = Q10 >> 8
N = 4
Q11 = 65535 >> N
Q12 = 4294967295
Q12 = Q12 >> N
XW = $1234
B1 = XW >> 8
B2 = XW >> N
XD = $12345678
B3 = XD >> 24
W1 = XD >> 12
W2 = XD >> N
B4 = XD >> 9
XB = $0F
YD = $F0F0F0F0
Q13 = XB | YD
Q14 = XW ^ YD
Q15 = YD | $0101
XB = 255
T3 = XB >> 9
XW = $FFFF
T4 = XW >> 17
XW = $0200
T5 = XW >> 9
FINISH:
GOTO FINISH
