{ Somador de 4 bits: carrega, simula e lista }
ledef(soma4)
simula(600)
setlist
indet
visclear
vis+(A0, B0, S0, S1, S2, S3, COUT)
vislist
