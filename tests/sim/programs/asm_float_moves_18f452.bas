' The FLOAT typed moves of the 16-bit core's include, invoked by name from the program's assembler
' text (an @ line, a line of an ASM block): each calls a conversion of the library's floating-point
' routines, which come with it though no statement of the program asks for them.
' device: 18F452
' expect: BB = 200
' expect: WW = 4660
' expect: DD = -100000
' expect-float: FB = 200
' expect-float: FW = 4660
' expect-float: FD = -100000
DEVICE 18F452
DIM BB AS BYTE, WW AS WORD, DD AS DWORD
DIM FB AS FLOAT, FW AS FLOAT, FD AS FLOAT
DIM SB AS BYTE, SW AS WORD, SD AS DWORD
SB = 200 : SW = 4660 : SD = -100000
@ byte_float SB, FB
ASM
  word_float SW, FW
  dword_float SD, FD
ENDASM
@ float_byte FB, BB
@ float_word FW, WW
@ float_dword FD, DD
END
