' Conditions of relations joined by AND alone, whose relations each jump to the false part as soon as
' one fails: every mix of true and false in two and three relations of BYTE, WORD, BIT, array element
' and lone operands, in IF, ELSEIF, WHILE and UNTIL.
' HITS gets bit k for the k-th IF that held; MISSES bit k for the k-th that did not.
' device: 12F509 16F877A 18F452
' expect: HITS = %00010001
' expect: MISSES = %11101110
' expect: MORE = %0101
' expect: ELSES = 1
' expect: LOOPS = 4
' expect: TURNS = 3
DEVICE 16F877A
DIM B1 AS BYTE, B2 AS BYTE, W1 AS WORD, W2 AS WORD, FLAG AS BIT
DIM HITS AS BYTE, MISSES AS BYTE, MORE AS BYTE, ELSES AS BYTE
DIM LOOPS AS BYTE, TURNS AS BYTE, K AS BYTE
DIM ARR[4] AS BYTE
HITS = 0 : MISSES = 0 : MORE = 0 : ELSES = 0
B1 = 3 : B2 = 200 : W1 = 1000 : W2 = 999 : FLAG = 1
ARR[0] = 5 : ARR[1] = 6 : ARR[2] = 7 : ARR[3] = 8 : K = 2
' Two relations: true and true, true and false, false and true, false and false.
IF B1 < B2 AND W1 > W2 THEN HITS.0 = 1 ELSE MISSES.0 = 1
IF B1 < B2 AND W1 < W2 THEN HITS.1 = 1 ELSE MISSES.1 = 1
IF B1 > B2 AND W1 > W2 THEN HITS.2 = 1 ELSE MISSES.2 = 1
IF B1 > B2 AND W1 < W2 THEN HITS.3 = 1 ELSE MISSES.3 = 1
' Three relations with a BIT and an array element; only the first holds all three.
IF FLAG = 1 AND ARR[K] = 7 AND W2 = 999 THEN HITS.4 = 1 ELSE MISSES.4 = 1
IF FLAG = 1 AND ARR[K] = 7 AND W2 <> 999 THEN HITS.5 = 1 ELSE MISSES.5 = 1
IF FLAG = 0 AND ARR[K] = 7 AND W2 = 999 THEN HITS.6 = 1 ELSE MISSES.6 = 1
' Lone operands hold when they are not zero: W1 - W2 is 1, B1 - 3 is 0.
IF W1 - W2 AND B1 - 3 THEN
  HITS.7 = 1
ELSE
  MISSES.7 = 1
ENDIF
' ELSEIF: the first condition fails in its second relation, the second holds in all of its.
IF B1 = 3 AND B2 = 1 THEN
  MORE.1 = 1
ELSEIF B2 = 200 AND FLAG = 1 THEN
  MORE.0 = 1
ELSE
  INC ELSES
ENDIF
IF B1 = 4 AND B2 = 200 THEN
  MORE.3 = 1
ELSEIF B2 = 200 AND FLAG = 1 AND B1 >= 3 THEN
  MORE.2 = 1
ENDIF
IF B1 = 3 AND B2 = 1 THEN
  MORE.3 = 1
ELSEIF B1 = 3 AND FLAG = 0 THEN
  MORE.3 = 1
ELSE
  INC ELSES
ENDIF
' WHILE runs while both hold: K counts up from 0 to 4, where ARR[K] would be past the end.
LOOPS = 0 : K = 0
WHILE K < 4 AND ARR[K] > 4
  INC LOOPS
  INC K
WEND
' UNTIL stops when both hold: the third time round.
TURNS = 0 : W1 = 0
REPEAT
  INC TURNS
  W1 = W1 + 500
UNTIL W1 >= 1500 AND FLAG = 1
END
