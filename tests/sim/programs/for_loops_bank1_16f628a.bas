' Loop variables in RAM bank 1 of a one-page device: the NEXT code must come back to the loop top in
' bank 0, as code at a label assumes, so the counters in bank 0 are counted right.
' device: 16F628A
' end: FINISH
' cycles: 100000
' expect: NB = 255
' expect: NW = 300
' expect: NK = 5
DEVICE 16F628A
DIM B AS BYTE AT $A0
DIM W AS WORD AT $A2
DIM NB AS WORD
DIM NW AS WORD
DIM NK AS BYTE
NB = 0 : NW = 0 : NK = 0
FOR B = 1 TO 255
  NB = NB + 1
NEXT
FOR W = 1 TO 300
  NW = NW + 1
NEXT
FOR W = 60 TO 100 STEP 10
  NK = NK + 1
NEXT
FINISH: JUMP FINISH
