' An empty statement after a block's head is no body: WHILE c :, REPEAT : and a WHILE line ending in a
' colon after a statement run their bodies from the lines below up to WEND or UNTIL; ELSEIF c THEN :
' starts its part on the lines below (statements after its colon start it on its own line); IF c THEN :
' alone is a one-line IF of one empty statement. A one-line IF's part may end with a command whose last
' operand is a list (RSOUT, DEBUG, RSIN): the list stops at ELSE or ELSEIF, and the next
' part runs when the condition fails. NT counts the THEN parts run, NE the ELSE and ELSEIF parts.
' device: 16F877A 18F452 16F505
' cycles: 400000
' serial: portb0 9600
' expect-serial: "ACD1F"
' expect: AA = 3
' expect: BB = 4
' expect: CC = 6
' expect: EE = 2
' expect: FF = 6
' expect: NT = 2
' expect: NE = 4
DEVICE 16F877A
XTAL 4
DECLARE RSOUT_PIN PORTB.0
DECLARE RSOUT_MODE TRUE
DECLARE SERIAL_BAUD 9600
DIM AA AS BYTE, BB AS BYTE, CC AS BYTE, EE AS BYTE, FF AS BYTE
DIM B AS BYTE, X AS BYTE, NT AS BYTE, NE AS BYTE
AA = 0 : BB = 0 : CC = 0 : EE = 0 : FF = 0 : NT = 0 : NE = 0
WHILE AA < 3 :
  INC AA
WEND
REPEAT :
  INC BB
UNTIL BB = 4
' 0, 2, 4, 6: two steps a round, one on the head's line and one below
WHILE CC < 5 : INC CC :
  INC CC
WEND
IF AA = 0 THEN
  EE = 1
ELSEIF AA = 3 THEN :
  EE = 2
ELSE
  EE = 3
ENDIF
IF AA = 3 THEN :
FF = 4
IF AA = 0 THEN
  FF = 9
ELSEIF AA = 3 THEN : INC FF
  INC FF
ENDIF
B = 1
DELAYMS 2
IF B = 1 THEN INC NT : RSOUT "A" ELSE INC NE
IF B = 2 THEN INC NT : RSOUT "B" ELSE INC NE : RSOUT "C"
IF B = 1 THEN INC NT : DEBUG "D", DEC B ELSE INC NE
IF B = 2 THEN INC NT : DEBUG "E" ELSE INC NE
IF B = 2 THEN INC NT : RSOUT DEC B ELSEIF B = 1 THEN INC NE : RSOUT "F"
IF B = 2 THEN RSIN X ELSE INC NE
END
