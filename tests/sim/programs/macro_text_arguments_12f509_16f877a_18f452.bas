' A quoted macro argument passes each character as typed, a colon, a semicolon, an apostrophe and a
' backslash too: the count of a text's characters and each character's code reach the body.
' device: 12F509 16F877A 18F452
' expect: C1 = 3
' expect: C2 = 4
' expect: QUOTE = 39
' expect: SEMI = 59
' expect: COLON = 58
' expect: SLASH = 92
' expect: LETTER = 65
DEVICE 16F877A
DIM KB AS BYTE, C1 AS BYTE, C2 AS BYTE, QUOTE AS BYTE, SEMI AS BYTE, COLON AS BYTE, SLASH AS BYTE, LETTER AS BYTE
MACRO_PARAMS ON
HOWMANY MACRO
  @ movlw PRM_COUNT
  WREG_BYTE KB
ENDM
FIRST MACRO CH
  NUM_BYTE CH, KB
ENDM
HOWMANY "A:B" : C1 = KB
HOWMANY "it's" : C2 = KB
FIRST "'" : QUOTE = KB
FIRST ";" : SEMI = KB
FIRST ":" : COLON = KB
FIRST "\" : SLASH = KB
FIRST "A" : LETTER = KB
END
