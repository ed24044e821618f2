' PRINT STR of a zero-ended text in a BYTE array longer than any RAM bank, on a 4-bit LCD, on parts
' with three and four RAM banks: the LCD's print routine keeps each character in work bytes of its
' own, which must not lose the array's place between the elements. A count stops early.
' device: 16F877A 16F628A 16F88
' cycles: 800000
' expect-lcd: 1 "WORLD OF BANKS"
' expect-lcd: 2 "WORL"
DEVICE 16F877A
DIM BIG[100] AS BYTE
DIM I AS BYTE
FOR I = 0 TO 13
  BIG[I] = LOOKUP I, ["WORLD OF BANKS"]
NEXT
BIG[14] = 0
PRINT STR BIG
PRINT AT 2, 1, STR BIG\4
END
