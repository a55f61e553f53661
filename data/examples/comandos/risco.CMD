{ Risco estatico: veja F descer entre 110 e 120 ns }
ledef(risco)
simula(300)
exam(NA, T1, T2, F)
visclear
vis+(A, NA, T1, T2, F)
vislist
