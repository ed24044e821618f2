' CWRITE of quoted strings on the 14-bit core: each character is one program word holding only the
' character, whatever the word written before it left in EEDATH, and whichever 4-word block of the
' part's write buffer it falls in: a string alone, a string after a word with upper bits (300), two
' strings in one list, a string running over the end of a block, and the word items after a string.
' Read back as WORDs, so upper bits left set would show.
' device: 16F877A
' end: FINISH
' cycles: 400000
' expect: S0 = 65
' expect: S1 = 66
' expect: P0 = 300
' expect: P1 = 67
' expect: P2 = 68
' expect: Q0 = 69
' expect: Q1 = 70
' expect: Q2 = 71
' expect: Q3 = 72
' expect: Q4 = 73
' expect: Q5 = 5
' expect: Q6 = 1000
DEVICE 16F877A
DIM S0 AS WORD, S1 AS WORD, P0 AS WORD, P1 AS WORD, P2 AS WORD
DIM Q0 AS WORD, Q1 AS WORD, Q2 AS WORD, Q3 AS WORD, Q4 AS WORD, Q5 AS WORD, Q6 AS WORD
CWRITE $1800, ["AB"]
CWRITE $1804, [300, "CD"]
CWRITE $180A, ["EF", "GHI", 5, 1000]
S0 = CREAD $1800
S1 = CREAD $1801
P0 = CREAD $1804
P1 = CREAD $1805
P2 = CREAD $1806
Q0 = CREAD $180A
Q1 = CREAD $180B
Q2 = CREAD $180C
Q3 = CREAD $180D
Q4 = CREAD $180E
Q5 = CREAD $180F
Q6 = CREAD $1810
FINISH:
END
