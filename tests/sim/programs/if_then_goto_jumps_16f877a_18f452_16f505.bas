' A single-line IF whose true part is only a jump (THEN GOTO L, or THEN L) jumps from its relations
' straight to the label: a lone relation, the last relation of an AND, each relation of an OR, on
' BYTE, WORD and BIT operands; a condition that works out a value first (NOT) keeps the jump as a
' statement. The labels lie past 160 statements that are never run: beyond the short branches'
' reach on the 18F452 and in the second page of the 16F505. Each label counts its arrivals, and the
' loop's own jump back is one of these IFs.
' device: 16F877A 18F452 16F505
' expect: NA = 1
' expect: NB = 9
' expect: NC = 3
' expect: ND = 8
' expect: NE = 10
' expect: NF = 19
' expect: NG = 19
' expect: II = 20
DEVICE 16F877A
DIM II AS BYTE, BB AS BYTE, WW AS WORD, FL AS BIT, CC AS BYTE
DIM NA AS BYTE, NB AS BYTE, NC AS BYTE, ND AS BYTE, NE AS BYTE, NF AS BYTE, NG AS BYTE
II = 0
TOP:
BB = II * 3
WW = II * 700
FL = II.0
IF BB = 12 THEN GOTO LA
BACK1:
IF WW > 7000 THEN LB
BACK2:
IF BB < 6 OR BB = 30 THEN GOTO LC
BACK3:
IF II > 4 AND WW < 9000 THEN GOTO LD
BACK4:
IF FL = 1 THEN GOTO LE
BACK5:
IF NOT BB = 9 THEN GOTO LF
BACK6:
INC II
IF II < 20 THEN GOTO TOP
GOTO FIN
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
CC = CC + 7
CC = CC + 1
CC = CC + 2
CC = CC + 3
CC = CC + 4
CC = CC + 5
CC = CC + 6
LA: INC NA : GOTO BACK1
LB: INC NB : GOTO BACK2
LC: INC NC : GOTO BACK3
LD: INC ND : GOTO BACK4
LE: INC NE : GOTO BACK5
LF: INC NF
IF II <> 255 THEN BACK6
FIN:
NG = NF
END
