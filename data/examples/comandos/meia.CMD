{ Meia soma: carrega, simula e lista }
ledef(meia)
simula(400)
exam(S, C)
setlist
indet
visclear
vis+(A, B, S, C)
vislist
