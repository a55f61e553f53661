simula(50)
indet
