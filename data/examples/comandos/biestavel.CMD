{ Flip-flop D dividindo o relogio por dois }
ledef(biestavel)
simula(1000)
exam(Q, QN)
indet
visclear
vis+(CK, CL, Q, QN)
vislist
