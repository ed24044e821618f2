' SEROUT's STR with lengths at the edges on the 18F452: the first element, the first 30, and a whole
' array of 256 elements, the most a BYTE array holds, with the pin given as a WORD variable and a
' pace of 1 ms. 9600 baud at 4 MHz, true mode.
' device: 18F452
' xtal: 4
' cycles: 4000000
' serial: PORTB.0 9600
' expect-serial: "abcdefghijklmnopqrstuvwxyzabcd|a|abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuv\r"
DEVICE 18F452
XTAL 4
DIM PIN AS WORD
DIM PAD[256] AS BYTE
DIM K AS WORD
PORTB.0 = 1
TRISB.0 = 0
PIN = 0
FOR K = 0 TO 255
    PAD[K] = "a" + K // 26
NEXT
SEROUT PIN, 84, 1, [STR PAD\30, "|", STR PAD\1, "|", STR PAD, 13]
END
