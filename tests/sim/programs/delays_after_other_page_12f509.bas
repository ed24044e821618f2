' In-line delays right after a subroutine in another code page returns, and right after a jump to
' another page that was not taken (the exit test of a WHILE whose WEND lies in the other page):
' the page bits may still hold the other page, so a delay must not jump by them to a word of its
' own page. The delays take 2 to 20 microseconds at 4 MHz, in every form the in-line delays have
' (Nops, count loops).
' device: 12F509
' end: FINISH
' cycles: 5000
' expect: DONE = 8
' expect: CALLS = 4
' expect: PASSES = 4
DEVICE 12F509
DIM DONE AS BYTE
DIM CALLS AS BYTE
DIM PASSES AS BYTE
DONE = 0 : CALLS = 0 : PASSES = 0
GOSUB FARSUB
DELAYUS 2
DONE = DONE + 1
GOSUB FARSUB
DELAYUS 6
DONE = DONE + 1
GOSUB FARSUB
DELAYUS 10
DONE = DONE + 1
GOSUB FARSUB
DELAYUS 20
DONE = DONE + 1
WHILE PASSES < 4
  DELAYUS 2
  DELAYUS 6
  DELAYUS 10
  DELAYUS 20
  DONE = DONE + 1
  GOTO FARBODY
  ORG $200
  FARBODY:
  PASSES = PASSES + 1
WEND
FINISH: GOTO FINISH
FARSUB:
CALLS = CALLS + 1
RETURN
