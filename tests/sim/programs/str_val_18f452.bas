' STR$ writes a number as text with its zero byte into a BYTE array; VAL reads it back. Signed
' decimal, hexadecimal with the "$" prefix and binary go round trip; VAL of a text without digits
' stops at the zero byte and gives 0, and the byte after the array keeps its value. VAL is an
' operand of an expression as well, last or first.
' device: 18F452
' xtal: 20
' cycles: 400000
' expect: BACKDEC = -12345
' expect: BACKHEX = $BEEF
' expect: BACKBIN = 37
' expect: FIRSTCHAR = 45
' expect: PREFIX = 36
' expect: NOTHING = 0
' expect: PLUSONE = 38
' expect: TIMESTWO = 76
' expect: GUARD = 77
DEVICE 18F452
XTAL 20
DIM TEXT[34] AS BYTE
DIM EMPTY[2] AS BYTE
DIM GUARD AS BYTE
DIM NUMBER AS WORD
DIM BACKDEC AS WORD
DIM BACKHEX AS WORD
DIM BACKBIN AS BYTE
DIM FIRSTCHAR AS BYTE
DIM PREFIX AS BYTE
DIM NOTHING AS DWORD
DIM PLUSONE AS WORD
DIM TIMESTWO AS WORD
GUARD = 77
NUMBER = -12345
STR TEXT = STR$(SDEC NUMBER)
FIRSTCHAR = TEXT[0]
BACKDEC = VAL(TEXT, DEC)
NUMBER = $BEEF
STR TEXT = STR$(IHEX NUMBER)
PREFIX = TEXT[0]
BACKHEX = VAL(TEXT, HEX)
STR TEXT = STR$(BIN 37)
BACKBIN = VAL(TEXT, BIN)
PLUSONE = 1 + VAL(TEXT, BIN)
TIMESTWO = VAL(TEXT, BIN) * 2 + 2
EMPTY[0] = "x"
EMPTY[1] = 0
NOTHING = 99
NOTHING = VAL(EMPTY, DEC)
END
