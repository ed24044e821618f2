' SKIP passes over the one word after it also when the code-page bits still hold another page:
' right after a subroutine in page 1 returns to page 0, and after a jump to page 1 that was not
' taken (the exit test of a WHILE whose WEND lies in page 1). The skipped word would count in
' SKIPPED, the next one counts in RAN.
' device: 16F877A
' end: FINISH
' cycles: 2000
' expect: SKIPPED = 0
' expect: RAN = 2
' expect: CALLS = 1
DEVICE 16F877A
DIM SKIPPED AS BYTE
DIM RAN AS BYTE
DIM CALLS AS BYTE
SKIPPED = 0 : RAN = 0 : CALLS = 0
GOSUB FARSUB
SKIP
INCF SKIPPED, F
INCF RAN, F
WHILE RAN < 2
  SKIP
  INCF SKIPPED, F
  INCF RAN, F
  GOTO FARBODY
  ORG $800
  FARBODY:
WEND
FINISH: GOTO FINISH
FARSUB:
CALLS = CALLS + 1
RETURN
