{ Somador completo: carrega, simula e lista.
  Depois: mostra, para ver as ondas; vcd(somador), para exporta-las }
ledef(somador)
simula(800)
exam(S, COUT)
indet
visclear
vis+(A, B, CIN, S, COUT)
vislist
