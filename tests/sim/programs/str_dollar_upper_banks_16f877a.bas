' STR$ into arrays in banks 2 and 3, which indirect addressing reaches with IRP set: every character
' lands there, though the routines that make the text clear IRP between the characters, and the
' terminating zero too. A conversion into bank 0 afterwards still writes bank 0.
' device: 16F877A
' end: FINISH
' cycles: 400000
' expect: BAD = 0
' expect: DONE = 4
DEVICE 16F877A
DIM LOWTEXT[8] AS BYTE
DIM PAD1[80] AS BYTE
DIM PAD2[80] AS BYTE
DIM HIGHTEXT[12] AS BYTE
DIM PAD3[96] AS BYTE
DIM TOPTEXT[8] AS BYTE
DIM W AS WORD
DIM S AS WORD
DIM D AS DWORD
DIM BAD AS BYTE
DIM DONE AS BYTE
BAD = 0
DONE = 0
W = 4660
S = -1234
D = 123456789
STR HIGHTEXT = STR$(DEC D)
IF HIGHTEXT[0] <> 49 THEN BAD = BAD + 1
IF HIGHTEXT[4] <> 53 THEN BAD = BAD + 1
IF HIGHTEXT[8] <> 57 THEN BAD = BAD + 1
IF HIGHTEXT[9] <> 0 THEN BAD = BAD + 1
DONE = DONE + 1
STR TOPTEXT = STR$(SDEC S)
IF TOPTEXT[0] <> 45 THEN BAD = BAD + 1
IF TOPTEXT[1] <> 49 THEN BAD = BAD + 1
IF TOPTEXT[4] <> 52 THEN BAD = BAD + 1
IF TOPTEXT[5] <> 0 THEN BAD = BAD + 1
DONE = DONE + 1
STR TOPTEXT = STR$(IHEX W)
IF TOPTEXT[0] <> 36 THEN BAD = BAD + 1
IF TOPTEXT[1] <> 49 THEN BAD = BAD + 1
IF TOPTEXT[4] <> 52 THEN BAD = BAD + 1
IF TOPTEXT[5] <> 0 THEN BAD = BAD + 1
DONE = DONE + 1
STR LOWTEXT = STR$(DEC W)
IF LOWTEXT[0] <> 52 THEN BAD = BAD + 1
IF LOWTEXT[3] <> 48 THEN BAD = BAD + 1
IF LOWTEXT[4] <> 0 THEN BAD = BAD + 1
DONE = DONE + 1
FINISH: GOTO FINISH
