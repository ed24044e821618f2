' BLINK.BAS - the smallest Kambrix program: it compiles for the default 16F84.
' Statements join as the compiler learns them.
