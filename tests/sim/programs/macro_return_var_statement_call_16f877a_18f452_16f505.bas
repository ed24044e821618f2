' A macro whose body writes RETURN_VAR itself (a typed move and an assembler line), called as a value
' and then as a statement: the statement call's value is dropped, and the variable the earlier value
' call filled keeps its value instead of taking the later one.
' device: 16F877A 18F452 16F505
' cycles: 20000
' expect: YY = 5
' expect: ZZ = 6
' expect: CNT = 4
DEVICE 16F877A
DIM YY AS BYTE, ZZ AS BYTE, SRC AS BYTE, CNT AS BYTE
GETSRC MACRO
  INC CNT
  BYTE_BYTE SRC, RETURN_VAR
ENDM
GETNEXT MACRO
  INC CNT
  INC SRC
  @ movf SRC, w
  WREG_BYTE RETURN_VAR
ENDM
SRC = 5 : CNT = 0
YY = GETSRC
ZZ = GETNEXT
SRC = 9
GETSRC
GETNEXT
END
