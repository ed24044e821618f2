' Under MACRO_PARAMS ON the body reads the kind of its argument in its assembler lines, written in
' any letters (prm_1, Prm_1 and byte are PRM_1 and BYTE, as the call and the body's Local lines
' define them). A BYTE argument (kind 2) and a WORD one (kind 3).
' device: 16F877A 18F452
' cycles: 20000
' expect: KB = 2
' expect: KC = 1
' expect: KW = 3
' expect: KD = 0
DEVICE 16F877A
DIM KB AS BYTE, KC AS BYTE, KW AS BYTE, KD AS BYTE, YY AS BYTE, WW AS WORD
MACRO_PARAMS ON
KIND MACRO V1
  @ movlw prm_1
  WREG_BYTE KB
  @ if Prm_1 == byte
  @ movlw 1
  @ else
  @ movlw 0
  @ endif
  WREG_BYTE KC
ENDM
KIND WW
KW = KB : KD = KC
KIND YY
END
