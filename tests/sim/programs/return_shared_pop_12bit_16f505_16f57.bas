' On the 12-bit core a RETURN pops the GOSUB stack in software: the first RETURN writes the pop,
' the RETURNs after it jump to it, from another code page too (PICK and the routines after it
' stand in page 1, the pop in page 0). A RETURN inside an assembler #IF, which the assembler may
' drop, writes its own pop, so the shared one stands where the assembler keeps it.
' T = 1 + 10 + 100 from the three ways out of PICK; N counts the runs of PICK, DROPPED and DEEP:
' 3 + 1 + 1 (INNER only returns).
' device: 16F505 16F57
' expect: T = 111
' expect: N = 5
DEVICE 16F505
DIM T AS BYTE, N AS BYTE, K AS BYTE
T = 0 : N = 0
FOR K = 0 TO 2
    GOSUB PICK
NEXT
GOSUB DROPPED
GOSUB DEEP
END
DROPPED:
#IF 0
    T = 200
    RETURN
#ENDIF
    N = N + 1
    RETURN
ORG 600
PICK:
    N = N + 1
    IF K = 0 THEN T = T + 1 : RETURN
    IF K = 1 THEN T = T + 10 : RETURN
    T = T + 100
    RETURN
DEEP:
    GOSUB INNER
    N = N + 1
    RETURN
INNER:
    RETURN
