' A variable named after an instruction of another core (BN, BOV, BNOV, DCFSNZ are PIC18 branches
' and skips) is an ordinary name on this one: an assignment to it, whole or as an array element,
' assigns it as LET does.
' device: 16F877A 16F57
' end: FIN
' cycles: 5000
' expect: BN = 5
' expect: BOV = 7
' expect: BNOV#1 = 9
' expect: DCFSNZ = 12
DEVICE 16F877A
DIM BN AS BYTE, BOV AS BYTE, BNOV[3] AS BYTE, DCFSNZ AS BYTE
BN = 5
BOV=BN + 2
BNOV[1] = 9
DCFSNZ = BOV + BN
FIN: GOTO FIN
