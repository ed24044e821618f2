' GOSUB three levels deep and back, on a device of four code pages. Every step counts SEQ up and
' keeps the count in its own variable, so the values show the order in which the levels were entered
' and left: in 1, 2, 3, then out of 3, 2, 1, then back in the main line, which GOTO leaves for FINISH.
' device: 16F877A
' end: FINISH
' cycles: 5000
' expect: IN1 = 1
' expect: IN2 = 2
' expect: IN3 = 3
' expect: OUT2 = 4
' expect: OUT1 = 5
' expect: BACK = 6
' expect: SKIPPED = 0
DEVICE 16F877A
DIM SEQ AS BYTE
DIM IN1 AS BYTE
DIM IN2 AS BYTE
DIM IN3 AS BYTE
DIM OUT2 AS BYTE
DIM OUT1 AS BYTE
DIM BACK AS BYTE
DIM SKIPPED AS BYTE
CLRF SEQ
CLRF SKIPPED
GOSUB LEVEL1
INCF SEQ, F : MOVF SEQ, W : MOVWF BACK
GOTO FINISH
INCF SKIPPED, F
LEVEL1:
INCF SEQ, F : MOVF SEQ, W : MOVWF IN1
GOSUB LEVEL2
INCF SEQ, F : MOVF SEQ, W : MOVWF OUT1
RETURN
LEVEL2:
INCF SEQ, F : MOVF SEQ, W : MOVWF IN2
GOSUB LEVEL3
INCF SEQ, F : MOVF SEQ, W : MOVWF OUT2
RETURN
LEVEL3:
INCF SEQ, F : MOVF SEQ, W : MOVWF IN3
RETURN
FINISH: JUMP FINISH
