' An INCLUDE after the label that begins its line is read in there: the label names the first
' line of the file, and the subroutine it begins runs the file's statement. ADDTEN runs twice and
' a GOTO lands on NEXTPART, whose file sets Y.
' X = 10 + 10 = 20; Y = 7.
' with: include_after_label_add.inc
' with: include_after_label_set.inc
' device: 16F877A
' cycles: 20000
' expect: X = 20
' expect: Y = 7
DEVICE 16F877A
DIM X AS BYTE
DIM Y AS BYTE
GOSUB ADDTEN
GOSUB ADDTEN
GOTO NEXTPART
ADDTEN: INCLUDE "include_after_label_add.inc"
RETURN
NEXTPART:: INCLUDE "include_after_label_set.inc"
END
