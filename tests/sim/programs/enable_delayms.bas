' #ENABLE DELAYMS with nothing else asking for the routine: in-line assembler calls dl@ms for 10 ms,
' which at 4 MHz is 10000 instruction cycles before the program reaches its END.
' device: 16F877A 18F452 12F509
' cycles: 20000
' expect-cycles: 10030 ~ 60
DEVICE 16F877A
#ENABLE DELAYMS
ASM
        movlw 10
        call dl@ms
ENDASM
END
