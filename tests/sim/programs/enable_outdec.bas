' #ENABLE OUTDEC and RSOUT with nothing else asking for the routines: in-line assembler selects the
' software serial output in BPFH, puts 1234 in PP2 and calls out@dec, which sends its digits.
' device: 16F877A 18F452
' cycles: 20000
' serial: PORTB.0 9600 inverted
' expect-serial: "1234"
DEVICE 16F877A
#ENABLE OUTDEC, RSOUT
LOW PORTB.0
ASM
        movlw 64
        movwf BPFH
        clrf GEN4H
        movlw 4
        movwf PP2H
        movlw 210
        movwf PP2
        call out@dec
ENDASM
END
