' A fuse the part's header names with a leading "_" and no "_" inside it is taken without its "_"
' in a CONFIG list, as WDT_OFF is: EXTCLK in the 16F88's first configuration word, beside a fuse of
' its second.
' device: 16F88
' cycles: 20000
' expect: XB = 5
DEVICE 16F88
CONFIG EXTCLK, WDT_OFF, LVP_OFF, IESO_OFF
DIM XB AS BYTE
XB = 2 + 3
END
