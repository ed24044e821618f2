' DWORD loops and INC/DEC on the 16-bit core: signed counting through 0, and the ends of the
' signed range reached by the step.
' device: 18F452
' end: FINISH
' cycles: 200000
' expect: NNEG = 11
' expect: NTOP = 8
' expect: NDN = 9
' expect: NDW = 6
' expect: DI1 = 0
' expect: DD1 = $FFFFFFFF
DEVICE 18F452
DIM D AS DWORD
DIM S AS DWORD
DIM DI1 AS DWORD
DIM DD1 AS DWORD
DIM SW AS WORD
DIM NNEG AS BYTE
DIM NTOP AS BYTE
DIM NDN AS BYTE
DIM NDW AS BYTE
NNEG = 0 : NTOP = 0 : NDN = 0 : NDW = 0
S = -5
FOR D = S TO 5
  NNEG = NNEG + 1
NEXT
FOR D = 2147483640 TO 2147483647
  NTOP = NTOP + 1
NEXT
FOR D = 5 TO -3 STEP -1
  NDN = NDN + 1
NEXT
SW = 40000
FOR D = -100000 TO 100000 STEP SW
  NDW = NDW + 1
NEXT
DI1 = $FFFFFFFF : INC DI1
DD1 = 0 : DEC DD1
FINISH: JUMP FINISH
