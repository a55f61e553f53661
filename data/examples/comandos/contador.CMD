{ Contador de 3 bits: carrega, simula e lista }
ledef(contador)
simula(2000)
indet
visclear
vis+(CK, Q0, Q1, Q2)
vislist
