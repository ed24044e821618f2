' A program of comments only: the compiler's frame for the default 16F84 and nothing else. There is no END
' to stop at, so the run stops after a few cycles; the registers read as the part leaves them at power-on.
' device: 16F84
' end: none
' cycles: 50
' expect: TRISB = $FF
' expect: OPTION_REG = $FF
