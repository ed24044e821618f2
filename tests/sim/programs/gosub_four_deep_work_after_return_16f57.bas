' GOSUBs four deep, the most the 12-bit core's return stack holds, each level working after its
' GOSUB returns, called twice from a FOR loop on a part with several code pages.
' device: 16F57
' cycles: 900000
' expect: X = 480
' expect: T = 17833
DEVICE 16F57
DIM X AS WORD, T AS WORD, K AS BYTE
X = 0 : T = 0
FOR K = 1 TO 2
GOSUB S0
T = T + 1000
NEXT
GOTO FIN
S0:
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
GOSUB S1
T = T * 2 + 1
RETURN
S1:
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
GOSUB S2
T = T * 2 + 2
RETURN
S2:
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
GOSUB S3
T = T * 2 + 3
RETURN
S3:
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
X = X + 1
X = X + 2
X = X + 3
X = X + 4
X = X + 5
T = T * 2 + 4
RETURN
FIN:
END
