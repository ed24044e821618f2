' A BYTE selector tested for equality with constants is read into W once: each CASE value is XORed
' in, and the next CASE's test XORs the two constants' difference. Lists, a value already taken (never
' true again), a range between them (after which the selector is read again), CASE 0, CASE ELSE, and
' a TCASE, whose tests the body before runs on into with W spent, so they read the selector again.
' S1: K of 0 (1), 3 and 5 (10 each), 6 to 8 (100 each), 9 (10000): 10321. S2: the other K of 0 to
' 12, six. S3: K of 1 runs CASE 1 and the TCASE (1 + 10), K of 2 the TCASE (10).
' device: 16F877A 18F452 16F505
' expect: S1 = 10321
' expect: S2 = 6
' expect: S3 = 21
DEVICE 16F877A
DIM K AS BYTE, S1 AS WORD, S2 AS BYTE, S3 AS BYTE
S1 = 0 : S2 = 0 : S3 = 0
FOR K = 0 TO 12
    SELECT CASE K
    CASE 0
        S1 = S1 + 1
    CASE 3, 5
        S1 = S1 + 10
    CASE 5
        S1 = S1 + 1000
    CASE 6 TO 8
        S1 = S1 + 100
    CASE 9
        S1 = S1 + 10000
    CASE 9
        S1 = S1 + 1000
    CASE ELSE
        S2 = S2 + 1
    END SELECT
NEXT
FOR K = 0 TO 4
    SELECT CASE K
    CASE 1
        S3 = S3 + 1
    TCASE 1, 2
        S3 = S3 + 10
    END SELECT
NEXT
END
